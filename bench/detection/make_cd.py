"""bench/detection/make_cd.py CD_FOLDER: a CD whose menu has 20 buttons with
DetectInf, each naming a driver package of its own (PCI\\VEN_5100&DEV_00NN),
with the demo CD's pictures; the matching devices are made by run.sh."""
import shutil
import sys
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]
ITEMS = 20
ALL_OS = ("WIN98,WINME,WINNT,WIN2K,WINXP,WINNET,VISTA,WIN7,WIN8,WIN8.1,WIN10,WIN11,"
          "WIN2K8,WIN2K8R2,WIN2K12,WIN2K12R2,WIN2K16,WIN2K19,WIN2K22,UNKNOWN")


def inf(number: int) -> str:
    device = f"PCI\\VEN_5100&DEV_{number:04X}"
    return ("[Version]\r\nSignature=\"$Windows NT$\"\r\nClass=Net\r\n"
            "DriverVer=06/21/2024,12.19.1.37\r\n"
            "[Manufacturer]\r\n%Q%=Models,NTamd64,NTx86\r\n"
            f"[Models.NTamd64]\r\n%Dev%=Inst,{device}\r\n"
            f"[Models.NTx86]\r\n%Dev%=Inst,{device}\r\n"
            "[Inst]\r\nCopyFiles=Files\r\n[Files]\r\nq.sys\r\n"
            "[Strings]\r\nQ=\"Quentarbix\"\r\nDev=\"Bench device\"\r\n")


def main() -> None:
    cd = Path(sys.argv[1])
    (cd / "drv").mkdir(parents=True, exist_ok=True)
    shutil.copytree(ROOT / "demo" / "cd" / "res", cd / "res", dirs_exist_ok=True)
    lines = ["[Dialog_1]", "Caption=Detection bench", f"SupportOS={ALL_OS}", "RegAndOr=AND",
             "Width=9600", "Height=8400"]
    for n in range(1, ITEMS + 1):
        (cd / "drv" / f"d{n}.inf").write_bytes(inf(n).encode("ascii"))
        column, row = divmod(n - 1, 10)
        lines += [f"[Button_{n}]", "Enabled=1", "Visible=1", f"SupportOS={ALL_OS}",
                  f"ToolTip=Driver {n}", "ActionType=EXE", f"ActionFile=explorer drv",
                  r"Pic_Enabled=res\btn_network.png", r"Pic_MouseOver=res\btn_network_hover.png",
                  r"Pic_State1Enabled=res\btn_network_done.png",
                  r"Pic_State1MouseOver=res\btn_network_done_hover.png",
                  f"Left={240 + 4800 * column}", f"Top={240 + 720 * row}",
                  f"DetectInf=drv\\d{n}.inf"]
    (cd / "autorun.ini").write_bytes(("\r\n".join(lines) + "\r\n").encode("ascii"))


if __name__ == "__main__":
    main()
