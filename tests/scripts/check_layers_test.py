#!/usr/bin/env python3
"""scripts/check-layers on a small tree of its own: clean as planted, then each bad include
planted alone must be reported, and each allowed one must not."""

import os
import subprocess
import sys
import tempfile
import unittest

SOURCE = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
CHECK = os.path.join(SOURCE, "scripts", "check-layers")

# A tree that keeps to its layers: one header per folder that the planted files include.
CLEAN = {
    "platform/Desktop.h": "",
    "platform/x11/X11Desktop.h": "#include <X11/Xlib.h>\n#include <X11/Xlib-xcb.h>\n",
    "platform/x11/X11DesktopFactory.h": '#include "platform/Desktop.h"\n',
    "platform/sim/SimDesktop.h": '#include "platform/Desktop.h"\n',
    "settings/CConfig.h": "",
    "input/MouseInput.h": '#include "platform/Desktop.h"\n',
    "monitor/MonitorLoop.h": '#include "input/MouseInput.h"\n#include "settings/CConfig.h"\n',
    "vision/GameScreen.h": '#include "monitor/MonitorLoop.h"\n',
    "look/GameLook.h": '#include "vision/GameScreen.h"\n',
    "ticker/TickerFetch.cpp": "#include <curl/curl.h>\n",
    "support/core/RoomPages.h": '#include "settings/CConfig.h"\n',
    "support/Support.h": '#include <QDialog>\n#include "support/core/RoomPages.h"\n#include "look/GameLook.h"\n',
    "sound/WavePlayer.h": "#include <QObject>\n",
    "res/art/Art.h": "",
    "res/art/main.cpp": '#include "Art.h"\n#include <QImage>\n',
    "ui/CBaseTemplateDlg.h": '#include <QDialog>\n#include "monitor/MonitorLoop.h"\n#include "sound/WavePlayer.h"\n',
    "ui/CBaseTemplateApp.cpp": '#include "support/Support.h"\n#include "platform/x11/X11DesktopFactory.h"\n',
    "settings/BuildInfo.h.in": "",
    "settings/ProgramPath.cpp": '#include "settings/BuildInfo.h"\n',
    "ui/CAboutDlg.cpp": '#include "settings/BuildInfo.h"\n',
    "tests/ui/SkinTest.cpp": '#include "SkinTest.moc"\n#include "platform/sim/SimDesktop.h"\n#include <X11/Xlib.h>\n',
    "ui/CMakeLists.txt": "target_link_libraries(nebulo_ui PUBLIC nebulo_monitor)\n",
    "tests/ui/CMakeLists.txt": "nebulo_add_gtest(skin_test LIBS nebulo_ui nebulo_sim)\n",
}

# One bad include each: (file, its text, what the report must say).
BAD = [
    ("monitor/Bad.cpp", "#include <QWidget>\n", "Qt outside its libraries"),
    ("vision/Bad.cpp", "#include <X11/Xlib.h>\n", "X11 outside its libraries"),
    ("ui/Bad.cpp", "#include <xcb/xcb.h>\n", "xcb outside its libraries"),
    ("settings/Bad.cpp", "#include <curl/curl.h>\n", "curl outside its libraries"),
    ("monitor/Up.cpp", '#include "ui/CBaseTemplateDlg.h"\n', "the monitor layer may not include ui/"),
    ("vision/Up.cpp", '#include "look/GameLook.h"\n', "the vision layer may not include look/"),
    ("settings/Down.cpp", '#include "platform/Desktop.h"\n', "the settings layer may not include platform/"),
    ("input/Sim.cpp", '#include "platform/sim/SimDesktop.h"\n', "may not include platform/sim/"),
    ("support/core/Qt.cpp", '#include "support/Support.h"\n', "the support/core layer may not include support/"),
    ("ui/Module.cpp", '#include "support/Support.h"\n', "the ui layer may not include support/"),
    ("ui/Xlib.cpp", '#include "platform/x11/X11Desktop.h"\n', "may not include platform/x11/X11Desktop.h"),
    ("support/Bare.cpp", '#include "GameLook.h"\n', "no file beside it for the bare include"),
    ("vision/Missing.cpp", '#include "vision/Nope.h"\n', "no such project header"),
    ("stray/Lost.cpp", "", "lies in no folder of the layer table"),
    ("look/CMakeLists.txt", "target_link_libraries(nebulo_look PRIVATE nebulo_sim)\n", "links the simulated desktop"),
]


def write_tree(root, files):
    for path, text in files.items():
        full = os.path.join(root, path)
        os.makedirs(os.path.dirname(full), exist_ok=True)
        with open(full, "w", encoding="utf-8") as out:
            out.write(text)


def run_check(root):
    result = subprocess.run([sys.executable, CHECK, "--root", root], capture_output=True, text=True)
    return result.returncode, result.stderr


class CheckLayersTest(unittest.TestCase):
    def test_the_planted_tree_is_clean(self):
        with tempfile.TemporaryDirectory() as root:
            write_tree(root, CLEAN)
            code, report = run_check(root)
            self.assertEqual(code, 0, report)

    def test_each_bad_include_is_reported(self):
        for path, text, expected in BAD:
            with self.subTest(path=path), tempfile.TemporaryDirectory() as root:
                write_tree(root, CLEAN)
                write_tree(root, {path: text})
                code, report = run_check(root)
                self.assertEqual(code, 1, report)
                self.assertIn(path, report)
                self.assertIn(expected, report)
                self.assertIn("1 include(s) across the layers", report)

    def test_this_checkout_is_clean(self):
        code, report = run_check(SOURCE)
        self.assertEqual(code, 0, report)


if __name__ == "__main__":
    unittest.main()
