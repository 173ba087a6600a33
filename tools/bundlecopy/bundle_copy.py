#!/usr/bin/env python3
"""Copies what a build tree generated into the shared sample bundle (Resources/).

Several build trees write the same bundle, and tests of one tree (or a running client)
read it while another tree builds. So a file whose bytes are already there is left alone,
and a changed one is written beside its place and renamed over it: a reader sees the old
file or the new one, never a missing or half-written one.

    bundle_copy.py SOURCE DEST [--skip NAME ...]

A SOURCE folder is merged into the DEST folder (sub-folders too); a SOURCE file is copied
to the DEST file. Names given with --skip (at any depth) are not copied.
"""
import argparse
import os
import sys
import tempfile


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


def copy_tree(src, dst, skip=()):
    """Merges folder SRC into DST; returns the number of files written."""
    written = 0
    for root, dirs, files in os.walk(src):
        dirs[:] = sorted(d for d in dirs if d not in skip)
        rel = os.path.relpath(root, src)
        for name in sorted(files):
            if name in skip:
                continue
            target = os.path.normpath(os.path.join(dst, rel, name))
            written += copy_file(os.path.join(root, name), target)
    return written


def main(argv):
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument('source')
    parser.add_argument('dest')
    parser.add_argument('--skip', action='append', default=[])
    args = parser.parse_args(argv)
    if os.path.isdir(args.source):
        copy_tree(args.source, args.dest, set(args.skip))
    elif os.path.isfile(args.source):
        copy_file(args.source, args.dest)
    else:
        print('bundle_copy: %s: no such file or folder' % args.source, file=sys.stderr)
        return 1
    return 0


if __name__ == '__main__':
    sys.exit(main(sys.argv[1:]))
