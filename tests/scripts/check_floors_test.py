#!/usr/bin/env python3
"""The floor check on small trees of its own: it passes a tree whose includes point down and
fails, naming file and line, on one that points up, on a folder the table leaves out, and on two
folders of one floor."""

import os
import shutil
import subprocess
import sys
import tempfile
import unittest

SCRIPT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "scripts", "check-floors.py")

TABLE = """# Floors

| Floor | Folder | What lives there |
|---|---|---|
| 1 | `base` | The ground. |
| 2 | `shared` | Records. |
| 3 | `top` | What ties them together. |
"""


class CheckFloors(unittest.TestCase):
    def tree(self, files, table=TABLE):
        root = tempfile.mkdtemp()
        self.addCleanup(shutil.rmtree, root)
        os.makedirs(os.path.join(root, "docs"))
        with open(os.path.join(root, "docs", "architecture.md"), "w") as out:
            out.write(table)
        for path, text in files.items():
            full = os.path.join(root, "src", path)
            os.makedirs(os.path.dirname(full), exist_ok=True)
            with open(full, "w") as out:
                out.write(text)
        return root

    def run_check(self, root):
        return subprocess.run([sys.executable, SCRIPT, "--root", root], capture_output=True, text=True)

    def test_includes_that_point_down_pass(self):
        root = self.tree({
            "base/Numbers.h": "#pragma once\n",
            "shared/Record.h": '#include "base/Numbers.h"\n#include "shared/Other.h"\n#include <QString>\n',
            "top/main.cpp": '#include "shared/Record.h"\n#include "base/Numbers.h"\n#include "Local.h"\n',
        })
        result = self.run_check(root)
        self.assertEqual(result.returncode, 0, result.stdout)
        self.assertEqual(result.stdout, "")

    def test_an_upward_include_is_named_with_file_and_line(self):
        root = self.tree({
            "base/Numbers.h": "#pragma once\n",
            "shared/Record.cpp": '#include "shared/Record.h"\n\n  #  include "top/Window.h"\n',
            "top/Window.h": '#include "shared/Record.h"\n',
        })
        result = self.run_check(root)
        self.assertEqual(result.returncode, 1)
        self.assertIn("src/shared/Record.cpp:3: shared (floor 2) includes top (floor 3)", result.stdout)
        self.assertEqual(len(result.stdout.splitlines()), 1)

    def test_two_folders_including_each_other_fail(self):
        root = self.tree({
            "base/A.h": '#include "shared/B.h"\n',
            "shared/B.h": '#include "base/A.h"\n',
        })
        result = self.run_check(root)
        self.assertEqual(result.returncode, 1)
        self.assertIn("src/base/A.h:1:", result.stdout)

    def test_a_folder_missing_from_the_table_fails(self):
        root = self.tree({"base/A.h": "\n", "extra/B.h": '#include "base/A.h"\n'})
        result = self.run_check(root)
        self.assertEqual(result.returncode, 1)
        self.assertIn("src/extra: not in the floor table", result.stdout)

    def test_a_floor_listed_twice_fails(self):
        table = TABLE + "| 3 | `again` | A second folder on floor 3. |\n"
        root = self.tree({"base/A.h": "\n"}, table)
        result = self.run_check(root)
        self.assertEqual(result.returncode, 1)
        self.assertIn("floor 3 is listed twice", result.stdout)


if __name__ == "__main__":
    unittest.main()
