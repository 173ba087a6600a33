#!/usr/bin/env python3
"""Copies what a build tree generated into the shared sample bundle (Resources/).

Several build trees write the same bundle, and tests of one tree (or a running client)
read it while another tree builds. So a file whose bytes are already there is left alone,
and a changed one is written beside its place and renamed over it: a reader sees the old
file or the new one, never a missing or half-written one.

    bundle_copy.py SOURCE DEST [--skip NAME ...] [--stamp FILE]

A SOURCE folder is merged into the DEST folder (sub-folders too); a SOURCE file is copied
to the DEST file. Names given with --skip (at any depth) are not copied. --stamp marks the
copy done (depstamp.py): it runs again only when a source changes or a copied file goes.
"""
import argparse
import os
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import depstamp  # noqa: E402


def same_bytes(a, b):
    try:
        if os.path.getsize(a) != os.path.getsize(b):
            return False
    except OSError:
        return False
    with open(a, 'rb') as fa, open(b, 'rb') as fb:
        while True:
            x = fa.read(1 << 16)
            if x != fb.read(1 << 16):
                return False
            if not x:
                return True


def copy_file(src, dst):
    """Returns True when DST was written."""
    if same_bytes(src, dst):
        return False
    folder = os.path.dirname(dst) or '.'
    os.makedirs(folder, exist_ok=True)
    fd, tmp = tempfile.mkstemp(prefix='.' + os.path.basename(dst) + '.', dir=folder)
    try:
        with os.fdopen(fd, 'wb') as out, open(src, 'rb') as inp:
            while True:
                chunk = inp.read(1 << 20)
                if not chunk:
                    break
                out.write(chunk)
        os.chmod(tmp, 0o644)
        os.replace(tmp, dst)
    except BaseException:
        try:
            os.unlink(tmp)
        except OSError:
            pass
        raise
    return True


def tree_pairs(src, dst, skip=()):
    """(source file, its place in DST) for every file of folder SRC."""
    for root, dirs, files in os.walk(src):
        dirs[:] = sorted(d for d in dirs if d not in skip)
        rel = os.path.relpath(root, src)
        for name in sorted(files):
            if name not in skip:
                yield os.path.join(root, name), os.path.normpath(os.path.join(dst, rel, name))


def copy_tree(src, dst, skip=()):
    """Merges folder SRC into DST; returns the number of files written."""
    return sum(copy_file(s, d) for s, d in tree_pairs(src, dst, skip))


def main(argv):
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument('source')
    parser.add_argument('dest')
    parser.add_argument('--skip', action='append', default=[])
    parser.add_argument('--stamp')
    args = parser.parse_args(argv)
    skip = set(args.skip)
    if os.path.isdir(args.source):
        pairs = list(tree_pairs(args.source, args.dest, skip))
    elif os.path.isfile(args.source):
        pairs = [(args.source, args.dest)]
    else:
        print('bundle_copy: %s: no such file or folder' % args.source, file=sys.stderr)
        return 1
    for s, d in pairs:
        copy_file(s, d)
    if args.stamp:
        # The sources, and the copies: one deleted from the bundle is put back.
        depstamp.write(args.stamp, depstamp.under([args.source], skip) + [d for _, d in pairs])
    return 0


if __name__ == '__main__':
    sys.exit(main(sys.argv[1:]))
