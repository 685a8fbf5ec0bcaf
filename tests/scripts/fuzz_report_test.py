#!/usr/bin/env python3
"""What scripts/fuzz.sh says of its targets, on a tree of stand-in targets that answer as libFuzzer
does: one that completes its count is ok, one the time cap stops before its count is capped (never
ok), one that reports a fault fails the run, and the last line counts each kind."""

import os
import shutil
import stat
import subprocess
import tempfile
import unittest

SCRIPT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "scripts", "fuzz.sh")

# A stand-in for libFuzzer: reads -runs and -max_total_time, and ends as its name says.
TARGET = """#!/usr/bin/env bash
runs=0 cap=0
for a in "$@"; do
  case $a in -runs=*) runs=${a#-runs=} ;; -max_total_time=*) cap=${a#-max_total_time=} ;; esac
done
case $(basename "$0") in
  *capped*) done=$((runs - 1)); took=$cap ;;
  *crash*) echo "==42==ERROR: AddressSanitizer: heap-buffer-overflow"; exit 1 ;;
  *) done=$runs; took=3 ;;
esac
echo "Done $done runs in $took second(s)"
echo "stat::number_of_executed_units: $done"
"""


class FuzzReport(unittest.TestCase):
    def run_script(self, targets):
        root = tempfile.mkdtemp()
        self.addCleanup(shutil.rmtree, root)
        os.makedirs(os.path.join(root, "scripts"))
        shutil.copy(SCRIPT, os.path.join(root, "scripts"))
        # The build is not what is checked: cmake does nothing here.
        tools = os.path.join(root, "tools")
        os.makedirs(tools)
        self.executable(os.path.join(tools, "cmake"), "#!/bin/sh\nexit 0\n")
        for name in targets:
            self.executable(os.path.join(root, "build-fuzz", "tests", "fuzz", name), TARGET)
        env = dict(os.environ, PATH=tools + os.pathsep + os.environ["PATH"], VELMORA_FUZZ_SECONDS="7")
        return subprocess.run(["bash", os.path.join(root, "scripts", "fuzz.sh")], capture_output=True, text=True,
                              env=env, cwd=root)

    @staticmethod
    def executable(path, text):
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w") as out:
            out.write(text)
        os.chmod(path, os.stat(path).st_mode | stat.S_IXUSR)

    def test_a_capped_target_is_reported_as_capped(self):
        result = self.run_script(["fuzz_grib_file_capped", "fuzz_cog_list"])
        self.assertEqual(result.returncode, 0, result.stdout + result.stderr)
        lines = result.stdout.splitlines()
        self.assertIn("CAPPED fuzz_grib_file_capped (capped after 59999 of 60000 runs at the 7 s cap)", lines)
        self.assertIn("ok     fuzz_cog_list (60000 runs in 3 s)", lines)
        self.assertFalse([line for line in lines if line.startswith("ok") and "capped" in line])
        self.assertEqual(lines[-1], "fuzzed 2 targets: 1 ok, 1 capped at 7 s, 0 failed")

    def test_a_fault_fails_the_run_and_is_counted(self):
        result = self.run_script(["fuzz_route_text_crash", "fuzz_cog_list", "fuzz_tab_import_capped"])
        self.assertNotEqual(result.returncode, 0)
        self.assertIn("FAIL   fuzz_route_text_crash", result.stdout)
        self.assertIn("heap-buffer-overflow", result.stdout)
        self.assertEqual(result.stdout.splitlines()[-1], "fuzzed 3 targets: 1 ok, 1 capped at 7 s, 1 failed")


if __name__ == "__main__":
    unittest.main()
