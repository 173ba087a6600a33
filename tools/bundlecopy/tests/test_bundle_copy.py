import os
import sys
import tempfile
import threading
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(__file__), '..'))
import bundle_copy  # noqa: E402


def write(path, data):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, 'wb') as f:
        f.write(data)


def read(path):
    with open(path, 'rb') as f:
        return f.read()


class BundleCopyTest(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.TemporaryDirectory()
        self.src = os.path.join(self.dir.name, 'built')
        self.dst = os.path.join(self.dir.name, 'Resources')

    def tearDown(self):
        self.dir.cleanup()

    def test_merges_rewrites_only_what_changed_and_skips(self):
        write(os.path.join(self.src, 'uis', 'same.xml'), b'<same/>')
        write(os.path.join(self.src, 'uis', 'changed.xml'), b'<new/>')
        write(os.path.join(self.src, 'fonts', 'deep', 'a.fnt'), b'font')
        write(os.path.join(self.src, 'battlegen.stamp'), b'')
        write(os.path.join(self.dst, 'uis', 'same.xml'), b'<same/>')
        write(os.path.join(self.dst, 'uis', 'changed.xml'), b'<old one/>')
        write(os.path.join(self.dst, 'uis', 'kept.xml'), b'<not ours/>')
        same_before = os.stat(os.path.join(self.dst, 'uis', 'same.xml'))

        written = bundle_copy.copy_tree(self.src, self.dst, {'battlegen.stamp'})

        self.assertEqual(2, written)
        same_after = os.stat(os.path.join(self.dst, 'uis', 'same.xml'))
        self.assertEqual((same_before.st_ino, same_before.st_mtime_ns), (same_after.st_ino, same_after.st_mtime_ns))
        self.assertEqual(b'<new/>', read(os.path.join(self.dst, 'uis', 'changed.xml')))
        self.assertEqual(b'font', read(os.path.join(self.dst, 'fonts', 'deep', 'a.fnt')))
        self.assertEqual(b'<not ours/>', read(os.path.join(self.dst, 'uis', 'kept.xml')))
        self.assertFalse(os.path.exists(os.path.join(self.dst, 'battlegen.stamp')))
        self.assertEqual([], [n for n in os.listdir(os.path.join(self.dst, 'uis')) if n.startswith('.')])
        self.assertEqual(0, bundle_copy.copy_tree(self.src, self.dst, {'battlegen.stamp'}))

    def test_a_reader_never_finds_the_file_missing_or_short(self):
        # Two versions alternate under a reader that opens the file over and over.
        old, new = b'a' * 300000, b'b' * 200000
        target = os.path.join(self.dst, 'uis', 'f.xml')
        write(target, old)
        write(os.path.join(self.src, 'old'), old)
        write(os.path.join(self.src, 'new'), new)
        seen = []
        done = threading.Event()

        def reader():
            while not done.is_set():
                try:
                    data = read(target)
                except OSError as e:
                    seen.append('missing: %s' % e)
                    continue
                if data not in (old, new):
                    seen.append('short: %d bytes' % len(data))

        t = threading.Thread(target=reader)
        t.start()
        try:
            for i in range(200):
                bundle_copy.copy_file(os.path.join(self.src, 'new' if i % 2 == 0 else 'old'), target)
        finally:
            done.set()
            t.join()
        self.assertEqual([], seen[:3])

    def test_a_single_file_and_a_missing_source(self):
        write(os.path.join(self.src, 'pack.kavdata'), b'pack')
        dest = os.path.join(self.dst, 'settings', 'kav_base_data.kavdata')
        self.assertEqual(0, bundle_copy.main([os.path.join(self.src, 'pack.kavdata'), dest]))
        self.assertEqual(b'pack', read(dest))
        self.assertEqual(1, bundle_copy.main([os.path.join(self.src, 'nothing'), dest]))


if __name__ == '__main__':
    unittest.main()
