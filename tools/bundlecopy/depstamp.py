#!/usr/bin/env python3
"""Marks a build step done, with the files and folders it read as its inputs.

    depstamp.py STAMP PATH...

Touches STAMP and writes STAMP.d, a dependency file (make syntax, as CMake's DEPFILE reads
it) naming every file and folder under each PATH, so the step runs again only when one of
them changes, goes or gains an entry. A folder's own time changes when an entry is added
to it or taken away, which names alone would miss. Names starting with "." are left out,
as the steps themselves leave them out.
"""
import os
import sys


def under(paths, skip=()):
    """Every file and folder under each path (a path that is a file: itself)."""
    found = []
    for top in paths:
        if os.path.isfile(top):
            found.append(top)
            continue
        for root, dirs, files in os.walk(top):
            found.append(root)
            dirs[:] = sorted(d for d in dirs if not d.startswith('.') and d not in skip)
            found.extend(os.path.join(root, n) for n in sorted(files)
                         if not n.startswith('.') and n not in skip)
    return found


def escape(path):
    return path.replace('\\', '\\\\').replace(' ', '\\ ').replace('#', '\\#').replace('$', '$$')


def write(stamp, inputs):
    """Writes STAMP.d naming the inputs, then touches STAMP (newer than every input)."""
    stamp = os.path.abspath(stamp)
    lines = [escape(stamp) + ':'] + [' ' + escape(os.path.abspath(p)) for p in inputs]
    tmp = stamp + '.d.tmp'
    os.makedirs(os.path.dirname(stamp), exist_ok=True)
    with open(tmp, 'w', encoding='utf-8') as f:
        f.write(' \\\n'.join(lines) + '\n')
    os.replace(tmp, stamp + '.d')
    with open(stamp, 'a'):
        pass
    os.utime(stamp)


def main(argv):
    if len(argv) < 2:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    missing = [p for p in argv[1:] if not os.path.exists(p)]
    if missing:
        print('depstamp: no such file or folder: %s' % ', '.join(missing), file=sys.stderr)
        return 1
    write(argv[0], under(argv[1:]))
    return 0


if __name__ == '__main__':
    sys.exit(main(sys.argv[1:]))
