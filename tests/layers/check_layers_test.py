#!/usr/bin/env python3
"""The layering checker on tiny trees: a sound one passes; an include of a
library not depended on, a dependency cycle and an unknown dependency fail;
a listed exception lets a known back-edge pass."""
import importlib.util
import io
import os
import sys
import tempfile
import unittest

spec = importlib.util.spec_from_file_location("check_layers", sys.argv.pop(1))
check_layers = importlib.util.module_from_spec(spec)
spec.loader.exec_module(check_layers)


def write(root, path, text):
    full = os.path.join(root, path)
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, "w", encoding="utf-8") as f:
        f.write(text)


class Tree:
    """platform/core <- controls <- pot <- shell, each including the one below."""

    def __init__(self):
        self.dir = tempfile.TemporaryDirectory()
        self.root = self.dir.name
        write(self.root, "src/platform/core/CMakeLists.txt", "glz_library(glz_core DEPS fmt::fmt)\n")
        write(self.root, "src/platform/core/log.h", "#pragma once\n#include <string>\n")
        write(self.root, "src/controls/CMakeLists.txt", "# the controls\nglz_library(glz_controls DEPS glz_core)\n")
        write(self.root, "src/controls/input/touch.h", '#pragma once\n#include "platform/core/log.h"\n')
        write(self.root, "src/pot/CMakeLists.txt", "glz_library(glz_pot\n  DEPS glz_controls)\n")
        write(self.root, "src/pot/pot.h", '#pragma once\n#include "controls/input/touch.h"\n')
        # shell reaches core only through pot -> controls -> core: allowed.
        write(self.root, "src/shell/CMakeLists.txt", "glz_library(glz_shell DEPS glz_pot)\n")
        write(self.root, "src/shell/menu.cpp",
              '#include "pot/pot.h"\n#include "platform/core/log.h"\n#include "generated/table.h"\n')

    def run(self, exceptions=None):
        out = io.StringIO()
        status = check_layers.check(self.root, exceptions, out=out)
        return status, out.getvalue()


class CheckLayersTest(unittest.TestCase):
    def setUp(self):
        self.tree = Tree()

    def tearDown(self):
        self.tree.dir.cleanup()

    def test_sound_tree_passes(self):
        self.assertEqual(self.tree.run(), (0, ""))

    def test_include_of_a_library_not_depended_on_fails(self):
        write(self.tree.root, "src/controls/button.cpp", '#include "pot/pot.h"\n')
        status, out = self.tree.run()
        self.assertEqual(status, 1)
        self.assertIn("src/controls/button.cpp:1: glz_controls includes pot/pot.h of glz_pot", out)

    def test_back_edge_in_the_dependency_lists_is_a_cycle(self):
        write(self.tree.root, "src/controls/CMakeLists.txt", "glz_library(glz_controls DEPS glz_core glz_shell)\n")
        status, out = self.tree.run()
        self.assertEqual(status, 1)
        self.assertIn("dependency cycle: glz_controls <-> glz_pot <-> glz_shell", out)

    def test_plain_library_of_a_folder_is_known(self):
        write(self.tree.root, "src/pot/CMakeLists.txt",
              "add_library(glz_pot_record STATIC record.cpp)\n"
              "target_link_libraries(glz_pot_record PUBLIC fmt::fmt)\n"
              "glz_library(glz_pot EXCLUDE record.cpp DEPS glz_pot_record glz_controls)\n")
        self.assertEqual(self.tree.run(), (0, ""))
        write(self.tree.root, "src/pot/CMakeLists.txt",
              "add_library(glz_pot_record STATIC record.cpp)\n"
              "target_link_libraries(glz_pot_record PUBLIC glz_pot)\n"
              "glz_library(glz_pot EXCLUDE record.cpp DEPS glz_pot_record glz_controls)\n")
        status, out = self.tree.run()
        self.assertEqual(status, 1)
        self.assertIn("dependency cycle: glz_pot <-> glz_pot_record", out)

    def test_unknown_dependency_fails(self):
        write(self.tree.root, "src/pot/CMakeLists.txt", "glz_library(glz_pot DEPS glz_controls glz_nothing)\n")
        status, out = self.tree.run()
        self.assertEqual(status, 1)
        self.assertIn("glz_pot: depends on glz_nothing", out)

    def test_listed_exception_allows_the_known_back_edge(self):
        write(self.tree.root, "src/controls/CMakeLists.txt", "glz_library(glz_controls DEPS glz_core glz_pot)\n")
        write(self.tree.root, "src/controls/button.cpp", '#include "pot/pot.h"\n')
        self.assertEqual(self.tree.run()[0], 1)
        exceptions = os.path.join(self.tree.root, "exceptions.txt")
        write(self.tree.root, "exceptions.txt", "# being taken apart\nglz_controls -> glz_pot  # the buttons\n")
        self.assertEqual(self.tree.run(exceptions), (0, ""))

    def test_stale_exception_is_reported_but_passes(self):
        exceptions = os.path.join(self.tree.root, "exceptions.txt")
        write(self.tree.root, "exceptions.txt", "glz_controls -> glz_pot\n")
        status, out = self.tree.run(exceptions)
        self.assertEqual(status, 0)
        self.assertIn("exception glz_controls -> glz_pot is no longer needed", out)


if __name__ == "__main__":
    unittest.main()
