#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The licence-line script on a scratch tree: where the line goes for each kind of file, that a
second run changes nothing, and that --check finds exactly the files without it."""
import os
import subprocess
import sys
import tempfile
import unittest

SCRIPT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "scripts", "add_spdx_headers.py")

# (file, text before, text after the script ran)
CASES = [
    ("src/a.cpp", "#include <x>\n", "// SPDX-License-Identifier: GPL-3.0-or-later\n#include <x>\n"),
    ("src/compat/coroutine", "#pragma once\n", "// SPDX-License-Identifier: GPL-3.0-or-later\n#pragma once\n"),
    ("CMakeLists.txt", "project(x)\n", "# SPDX-License-Identifier: GPL-3.0-or-later\nproject(x)\n"),
    ("scripts/s.sh", "#!/bin/sh\necho\n", "#!/bin/sh\n# SPDX-License-Identifier: GPL-3.0-or-later\necho\n"),
    ("play", "#!/usr/bin/env bash\n", "#!/usr/bin/env bash\n# SPDX-License-Identifier: GPL-3.0-or-later\n"),
    ("test", "#!/bin/sh", "#!/bin/sh\n# SPDX-License-Identifier: GPL-3.0-or-later\n"),
    ("web/app/a.js", "export {};\n", "// SPDX-License-Identifier: GPL-3.0-or-later\nexport {};\n"),
    ("assets/sprites/cup.svg", "<svg/>", "<!-- SPDX-License-Identifier: CC-BY-SA-4.0 -->\n<svg/>"),
    ("assets/sprites/lid.svg", '<?xml version="1.0"?><svg/>',
     '<?xml version="1.0"?>\n<!-- SPDX-License-Identifier: CC-BY-SA-4.0 -->\n<svg/>'),
    ("src/crlf.h", "#pragma once\r\n", "// SPDX-License-Identifier: GPL-3.0-or-later\r\n#pragma once\r\n"),
    # Already marked (with any licence): left alone.
    ("src/b.h", "// SPDX-License-Identifier: MIT\n#pragma once\n", "// SPDX-License-Identifier: MIT\n#pragma once\n"),
    ("scripts/t.sh", "#!/bin/sh\n# SPDX-License-Identifier: GPL-3.0-or-later\n", "#!/bin/sh\n# SPDX-License-Identifier: GPL-3.0-or-later\n"),
    # Files that cannot hold a comment, or are data: never touched.
    ("assets/scenes/01.json", "{}\n", "{}\n"),
    ("po/de.po", 'msgid ""\n', 'msgid ""\n'),
    ("tests/plays/a.play", "start 01\n", "start 01\n"),
    # Build output is not ours to mark.
    ("build/release/gen.cpp", "int x;\n", "int x;\n"),
]


def run(root, *args):
    return subprocess.run([sys.executable, SCRIPT, *args, root], capture_output=True, text=True)


class AddSpdxHeaders(unittest.TestCase):
    def setUp(self):
        self.tmp = tempfile.TemporaryDirectory()
        self.root = self.tmp.name
        for rel, before, _ in CASES:
            path = os.path.join(self.root, rel)
            os.makedirs(os.path.dirname(path), exist_ok=True)
            with open(path, "w", newline="") as f:
                f.write(before)

    def tearDown(self):
        self.tmp.cleanup()

    def read(self, rel):
        with open(os.path.join(self.root, rel), newline="") as f:
            return f.read()

    def test_each_kind_gets_its_line_once(self):
        self.assertEqual(run(self.root).returncode, 0)
        for rel, _, after in CASES:
            with self.subTest(file=rel):
                self.assertEqual(self.read(rel), after)
        # A second run changes nothing.
        self.assertEqual(run(self.root).stdout, "")
        for rel, _, after in CASES:
            with self.subTest(again=rel):
                self.assertEqual(self.read(rel), after)

    def test_check_lists_the_files_without_and_changes_nothing(self):
        result = run(self.root, "--check")
        self.assertEqual(result.returncode, 1)
        listed = {line.split(": ", 1)[1] for line in result.stdout.splitlines() if line.startswith("no SPDX")}
        expected = {rel for rel, before, after in CASES if before != after}
        self.assertEqual(listed, expected)
        for rel, before, _ in CASES:
            self.assertEqual(self.read(rel), before)
        run(self.root)
        self.assertEqual(run(self.root, "--check").returncode, 0)


if __name__ == "__main__":
    unittest.main()
