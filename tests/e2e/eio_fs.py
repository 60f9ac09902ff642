"""A read-only FUSE file system for the e2e tests: serves a folder as it is,
except that every read of a file named in a list fails with EIO, as a
scratched disc does. Opening such a file and asking its size work.

    python3 eio_fs.py SOURCE MOUNTPOINT LIST

LIST is a text file of paths relative to SOURCE ("cd1/licence.txt"), one a
line, read again at every read, so a test changes the failing files while
the file system runs. Runs in the foreground until unmounted (fusermount -u)
or ended by SIGTERM. Needs Debian's python3-fusepy (module fusepy; the
upstream name fuse is tried too) and /dev/fuse."""

import errno
import os
import sys

try:
    from fusepy import FUSE, FuseOSError, Operations
except ImportError:  # the module's upstream name
    from fuse import FUSE, FuseOSError, Operations


class EioFileSystem(Operations):
    def __init__(self, source: str, listing: str):
        self.source = os.path.realpath(source)
        self.listing = listing

    def _real(self, path: str) -> str:
        return os.path.join(self.source, path.lstrip("/"))

    def _failing(self, path: str) -> bool:
        try:
            with open(self.listing, encoding="utf-8") as f:
                names = {line.strip().replace("\\", "/").strip("/").lower() for line in f}
        except OSError:
            return False
        return path.strip("/").lower() in names

    def getattr(self, path, fh=None):
        try:
            st = os.lstat(self._real(path))
        except OSError as e:
            raise FuseOSError(e.errno or errno.ENOENT)
        keys = ("st_mode", "st_size", "st_mtime", "st_atime", "st_ctime", "st_nlink", "st_uid",
                "st_gid")
        return {key: getattr(st, key) for key in keys}

    def readdir(self, path, fh):
        return [".", ".."] + os.listdir(self._real(path))

    def statfs(self, path):
        st = os.statvfs(self.source)
        keys = ("f_bsize", "f_frsize", "f_blocks", "f_bfree", "f_bavail", "f_files", "f_ffree",
                "f_favail", "f_flag", "f_namemax")
        return {key: getattr(st, key) for key in keys}

    def open(self, path, flags):
        if flags & (os.O_WRONLY | os.O_RDWR):
            raise FuseOSError(errno.EROFS)
        if not os.path.isfile(self._real(path)):
            raise FuseOSError(errno.ENOENT)
        return 0

    def read(self, path, size, offset, fh):
        if self._failing(path):
            raise FuseOSError(errno.EIO)
        with open(self._real(path), "rb") as f:
            f.seek(offset)
            return f.read(size)


def main() -> None:
    source, mountpoint, listing = sys.argv[1:4]
    # The kernel keeps no file data between opens, so a file named in the
    # list fails at its next open even if it was read before.
    FUSE(EioFileSystem(source, listing), mountpoint, foreground=True, ro=True, nothreads=True)


if __name__ == "__main__":
    main()
