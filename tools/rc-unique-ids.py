#!/usr/bin/env python3
"""Lists resources defined twice in one resource script.

rc-unique-ids.py <C preprocessor command> <script.rc> [-I<dir>...]

windres warns of two resources of one type and id, but merges two strings
of one id without a word (the later one wins), so a string one library
owns can silently take another library's text. This preprocesses the script
as windres does and names every id that two definitions share, with the
files they come from. Exits 1 when there is one.
"""
import collections
import re
import shlex
import subprocess
import sys

TYPES = ('DIALOGEX|DIALOG|MENUEX|MENU|BITMAP|ICON|CURSOR|ACCELERATORS|PNG|STYLE_XML|TOOLBAR|AVI|RCDATA|'
         'SVG|HTML|VERSIONINFO|\\d+')
STATEMENTS = re.compile(r'^(LANGUAGE|STYLE|CAPTION|FONT|EXSTYLE|CLASS|VERSION|CHARACTERISTICS|MENU)\b')


def value(text):
    """The id as a number where it is an expression of numbers."""
    text = re.sub(r'\b(0x[0-9a-fA-F]+|\d+)[uUlL]+\b', r'\1', text.strip().rstrip(','))
    if re.fullmatch(r'[0-9a-fA-FxX()+\-*|<> ]+', text):
        try:
            return eval(text, {'__builtins__': {}}, {})
        except (SyntaxError, NameError, TypeError, ZeroDivisionError):
            pass
    return text.strip('"').upper()


def definitions(preprocessed):
    found = collections.defaultdict(list)
    source, depth, in_strings = '?', 0, False
    for line in preprocessed.splitlines():
        marker = re.match(r'#\s*\d+\s+"([^"]+)"', line)
        if marker:
            source = marker.group(1)
            continue
        text = line.strip()
        if not text or text.startswith('#'):
            continue
        if text in ('BEGIN', '{'):
            depth += 1
            continue
        if text in ('END', '}'):
            depth -= 1
            if depth == 0:
                in_strings = False
            continue
        if depth == 0:
            if text.startswith('STRINGTABLE'):
                in_strings = True
                continue
            in_strings = False
            m = re.match(r'^(\S+)\s+(' + TYPES + r')\b', text)
            if m and not STATEMENTS.match(text):
                found[(m.group(2), value(m.group(1)))].append(source)
        elif depth == 1 and in_strings:
            m = re.match(r'^(.+?)\s*,?\s*L?"', text)
            if m:
                found[('string', value(m.group(1)))].append(source)
    return found


def main(argv):
    if len(argv) < 3:
        print(__doc__)
        return 2
    command = shlex.split(argv[1]) + ['-E', '-xc', '-DRC_INVOKED'] + argv[3:] + [argv[2]]
    run = subprocess.run(command, capture_output=True, text=True)
    if run.returncode != 0:
        sys.stderr.write(run.stderr)
        return 2
    found = definitions(run.stdout)
    clashes = [(key, files) for key, files in found.items() if len(files) > 1]
    for (kind, ident), files in sorted(clashes, key=lambda c: (c[0][0], str(c[0][1]))):
        print('%s %s defined %d times: %s' % (kind, ident, len(files), ', '.join(files)))
    print('%d resources, %d ids defined more than once' % (len(found), len(clashes)))
    return 1 if clashes else 0


if __name__ == '__main__':
    sys.exit(main(sys.argv))
