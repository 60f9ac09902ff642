"""Runs one shard of an end-to-end module's tests, for ctest to run a long
module in several processes at once:

    python3 shard.py MODULE INDEX COUNT

The module's tests are listed as `python3 -m unittest MODULE` finds them
(sorted by class and name); shard INDEX (1..COUNT) runs the INDEX-th test, the
(INDEX+COUNT)-th and so on, so the COUNT shards together run every test once.
Each shard sets its classes up for its own tests (a fresh Wine session), as a
run of the whole module does. Verbose as unittest -v; exit status 0 when all
its tests pass."""

from __future__ import annotations

import sys
import unittest


def flat(suite: unittest.TestSuite) -> list[unittest.TestCase]:
    tests = []
    for test in suite:
        if isinstance(test, unittest.TestSuite):
            tests += flat(test)
        else:
            tests.append(test)
    return tests


def main() -> int:
    if len(sys.argv) != 4:
        print(__doc__, file=sys.stderr)
        return 2
    module, index, count = sys.argv[1], int(sys.argv[2]), int(sys.argv[3])
    if not 1 <= index <= count:
        print(f"shard {index} of {count}: INDEX runs from 1 to COUNT", file=sys.stderr)
        return 2
    tests = flat(unittest.defaultTestLoader.loadTestsFromName(module))
    mine = tests[index - 1::count]
    print(f"{module}: shard {index} of {count}, {len(mine)} of its {len(tests)} tests",
          file=sys.stderr)
    result = unittest.TextTestRunner(verbosity=2).run(unittest.TestSuite(mine))
    return 0 if result.wasSuccessful() else 1


if __name__ == "__main__":
    sys.exit(main())
