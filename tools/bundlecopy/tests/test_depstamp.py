"""A bundle piece and a step reading the whole bundle, built with CMake and Ninja as the
tree builds them (cmake/KavBundle.cmake): each runs only when what it read changed."""
import os
import shutil
import subprocess
import tempfile
import textwrap
import unittest

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), '..', '..', '..'))
CMAKE = os.environ.get('KAV_CMAKE') or shutil.which('cmake')
NINJA = shutil.which('ninja')

PROJECT = textwrap.dedent('''\
    cmake_minimum_required(VERSION 3.25)
    project(stamps NONE)
    include(${KAV_ROOT}/cmake/KavBundle.cmake)
    set(made ${CMAKE_SOURCE_DIR}/made)
    set(bundle ${CMAKE_SOURCE_DIR}/bundle)
    kav_bundle_copy(piece ${made} ${bundle} DEPENDS ${made}/a.txt)
    set(stamp ${CMAKE_BINARY_DIR}/whole.stamp)
    add_custom_command(OUTPUT ${stamp}
      COMMAND ${KAV_DEPSTAMP} ${stamp} ${bundle}
      DEPENDS ${CMAKE_CURRENT_BINARY_DIR}/piece.copied
      DEPFILE ${stamp}.d
      COMMENT "Reading the whole bundle"
      VERBATIM)
    add_custom_target(whole ALL DEPENDS ${stamp})
    add_dependencies(whole piece)
    ''')


def write(path, text):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, 'w') as f:
        f.write(text)


@unittest.skipUnless(CMAKE and NINJA, 'needs cmake and ninja')
class StampedStepsTest(unittest.TestCase):
    def setUp(self):
        # A blank in the path: the dependency files escape it.
        self.dir = tempfile.TemporaryDirectory(suffix=' stamps')
        self.src = os.path.join(self.dir.name, 'src')
        self.bin = os.path.join(self.dir.name, 'build')
        write(os.path.join(self.src, 'CMakeLists.txt'), PROJECT)
        write(os.path.join(self.src, 'made', 'a.txt'), 'one')
        write(os.path.join(self.src, 'made', 'deep', 'b.txt'), 'two')
        subprocess.run([CMAKE, '-S', self.src, '-B', self.bin, '-G', 'Ninja', '-DKAV_ROOT=' + ROOT],
                       check=True, capture_output=True)

    def tearDown(self):
        self.dir.cleanup()

    def build(self):
        """Which of the two steps ran."""
        out = subprocess.run([CMAKE, '--build', self.bin], check=True, capture_output=True, text=True).stdout
        return ('Copying piece into the bundle' in out,
                'Reading the whole bundle' in out)

    def test_steps_run_only_when_what_they_read_changed(self):
        bundle = os.path.join(self.src, 'bundle')
        self.assertEqual((True, True), self.build())
        self.assertEqual((False, False), self.build())
        # A copy taken out of the bundle is put back.
        os.remove(os.path.join(bundle, 'deep', 'b.txt'))
        self.assertEqual((True, True), self.build())
        with open(os.path.join(bundle, 'deep', 'b.txt')) as f:
            self.assertEqual('two', f.read())
        self.assertEqual((False, False), self.build())
        # Another piece's file in the bundle: only what reads the whole bundle runs.
        write(os.path.join(bundle, 'other.txt'), 'three')
        self.assertEqual((False, True), self.build())
        # A generated file changed without its step's declared output changing.
        write(os.path.join(self.src, 'made', 'deep', 'b.txt'), 'two again')
        self.assertEqual((True, True), self.build())
        with open(os.path.join(bundle, 'deep', 'b.txt')) as f:
            self.assertEqual('two again', f.read())
        self.assertEqual((False, False), self.build())


if __name__ == '__main__':
    unittest.main()
