#!/usr/bin/env python3
"""Writes small, seeded variants of INI files for bench/compare.sh.

  bench/mutate.py [--seed N] OUTDIR FILE:COUNT...

Each FILE gives COUNT variants, OUTDIR/<NAME>-<NNNN>.INI, plus a few fixed
odd files (empty, only a line end, only a character 26, ...). The same seed
always gives the same bytes, and variant I of a file does not depend on
COUNT. Most changes hit the data lines of the file lists, [SUBS], [AUTO],
[CONFIG] and [EXECUTE], where the validators and the summary do most of
their work: commas, empty fields, blanks and tabs, small and accented
letters, characters no name may hold, backslashes, name and line lengths at
their limits, odd disk numbers, moved and repeated lines and headings, and
then the line ends, a missing last line end or a character 26.
"""

import argparse
import os
import random
import sys

TARGETS = (b"[HFILES]", b"[360]", b"[720]", b"[120]", b"[144]", b"[SUBS]",
           b"[AUTO]", b"[CONFIG]", b"[EXECUTE]")
HEADINGS = (b"[TOPLINE]", b"[BOTLINE]", b"[TYPE]", b"[SIZE]", b"[DISPLAYSUB]",
            b"[SUBS]", b"[AUTO]", b"[CONFIG]", b"[OVERWRITE]", b"[HFILES]",
            b"[360]", b"[720]", b"[120]", b"[144]", b"[EXECUTE]", b"[COLORS]",
            b"[EXIT]", b"[BACKUPEXT]", b"[PAUSE]", b"[EXITMESSAGE]")
NUMBERS = (b"0", b"-1", b"00", b"$A", b"$a", b"$7FFF", b"$8000", b"$FFFF",
           b"$10001", b"65536", b"65537", b"32767", b"32768", b"-32768",
           b"99999999999", b" 3", b"3 ", b"+3", b"1", b"9", b"10", b"99",
           b"100", b"255", b"256", b"", b"$", b"-", b"3A", b"1 2", b"\t4")
# Characters that no name may hold, control bytes among them (but not the
# line ends and character 26, which other changes place on purpose).
BAD = [bytes([c]) for c in b"*+./:;<=>?[]`|, \"'"] + [
    bytes([c]) for c in range(32) if c not in (10, 13, 26)] + [b"\x7f"]
NAME_CHARS = b"ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789!#$%&'()-@^_{}~"
LENGTHS = (15, 16, 17, 31, 32, 33)
LONG = (60, 61, 200, 254, 255, 256, 257, 300, 400)
FILE_NAMES = (b"SETUP.EXE", b"setup.exe", b"README.TXT", b"LONGNAME1.EXE",
              b"ABCDEFGH.EXE", b"ABCDEFGHIJKLMNOPQRST.EXE", b"A.EXEX",
              b"NOEXT", b".EXE", b"A..EXE", b"A.B.EXE", b"DIR\\A.EXE",
              b"A.EXE\\B", b"A.COM", b"A.BAT", b"A.EX", b"\x82T\x90.EXE",
              b"A B.EXE", b"")


def Name(rng, length):
    return bytes(rng.choice(NAME_CHARS) for _ in range(length))


def Fields(line):
    return line.split(b",")


def Join(fields):
    return b",".join(fields)


def Pick(rng, fields):
    return rng.randrange(len(fields))


def AddComma(rng, line, _):
    at = rng.randrange(len(line) + 1)
    return line[:at] + b"," + line[at:]


def RemoveComma(rng, line, _):
    commas = [i for i, c in enumerate(line) if c == ord(",")]
    if not commas:
        return line
    at = rng.choice(commas)
    return line[:at] + line[at + 1:]


def EmptyField(rng, line, _):
    fields = Fields(line)
    fields[Pick(rng, fields)] = b""
    return Join(fields)


def Blanks(rng, line, _):
    fields = Fields(line)
    i = Pick(rng, fields)
    pad = (b" ", b"\t", b"  ", b" \t", b"\t ")
    fields[i] = rng.choice(pad) * rng.randint(0, 1) + fields[i] + \
        rng.choice(pad) * rng.randint(0, 1)
    if rng.random() < 0.3:
        return rng.choice(pad) + Join(fields) + rng.choice(pad)
    return Join(fields)


def Lower(rng, line, _):
    if rng.random() < 0.5:
        return line.lower()
    fields = Fields(line)
    i = Pick(rng, fields)
    fields[i] = fields[i].lower()
    return Join(fields)


def Accent(rng, line, _):
    at = rng.randrange(len(line) + 1)
    letter = bytes([rng.randrange(0x80, 0xA8)])
    if line and at < len(line) and rng.random() < 0.5:
        return line[:at] + letter + line[at + 1:]
    return line[:at] + letter + line[at:]


def BadChar(rng, line, _):
    at = rng.randrange(len(line) + 1)
    return line[:at] + rng.choice(BAD) + line[at:]


# The field that holds a path: the destination of a file list, the program
# of [EXECUTE], the text after "=" in [AUTO] and [CONFIG], all of [SUBS].
def PathField(heading, fields):
    if heading in (b"[HFILES]",) and len(fields) > 2:
        return 2
    if heading == b"[EXECUTE]":
        return 0
    return len(fields) - 1


def Backslash(rng, line, heading):
    fields = Fields(line)
    i = PathField(heading, fields)
    text = fields[i]
    how = rng.randrange(4)
    if how == 0:
        text = b"\\" + text
    elif how == 1:
        text = text + b"\\"
    elif how == 2 and b"\\" in text:
        text = text.replace(b"\\", b"\\\\", 1)
    else:
        at = rng.randrange(len(text) + 1)
        text = text[:at] + b"\\" * rng.randint(1, 3) + text[at:]
    fields[i] = text
    return Join(fields)


def Segment(rng, line, heading):
    fields = Fields(line)
    i = PathField(heading, fields)
    names = fields[i].split(b"\\")
    names[rng.randrange(len(names))] = Name(rng, rng.choice((8, 9, 12)))
    if rng.random() < 0.3:
        names.append(Name(rng, rng.choice((1, 8, 9))))
    fields[i] = b"\\".join(names)
    return Join(fields)


def Number(rng, line, heading):
    fields = Fields(line)
    if heading in (b"[CONFIG]",) or len(fields) < 2:
        key = rng.choice((b"BUFFERS", b"FILES", b"buffers", b"FILES "))
        return key + b"=" + rng.choice(NUMBERS)
    # A file list's source disk, or a floppy list's destination disk.
    i = 1 if heading == b"[HFILES]" or rng.random() < 0.6 else 2
    i = min(i, len(fields) - 1)
    fields[i] = rng.choice(NUMBERS)
    return Join(fields)


def FileName(rng, line, heading):
    fields = Fields(line)
    if heading == b"[EXECUTE]":
        fields[0] = b"%D:\\" + rng.choice(FILE_NAMES)
    else:
        fields[-1] = rng.choice(FILE_NAMES)
    if rng.random() < 0.3 and fields[0]:
        fields[0] = rng.choice((b"E", b"C", b"e", b"c", b"X", b"EC", b"V",
                                b"N", b""))
    return Join(fields)


def Pad(rng, line, length):
    fields = Fields(line)
    i = Pick(rng, fields)
    short = length - len(line)
    if short > 0:
        fields[i] = fields[i] + Name(rng, short)
        return Join(fields)
    return line[:length]


def Length(rng, line, _):
    return Pad(rng, line, rng.choice(LENGTHS))


def Long(rng, line, _):
    return Pad(rng, line, rng.choice(LONG))


LINE_CHANGES = (AddComma, RemoveComma, EmptyField, Blanks, Lower, Accent,
                BadChar, Backslash, Segment, Number, FileName, Length, Long)


# Changes to the lines around a data line, given as the list of lines and
# the index of the line.
def Delete(rng, lines, at):
    del lines[at]


def Repeat(rng, lines, at):
    lines.insert(at, lines[at])


def Swap(rng, lines, at):
    if at + 1 < len(lines):
        lines[at], lines[at + 1] = lines[at + 1], lines[at]


def EmptyLine(rng, lines, at):
    lines.insert(at, rng.choice((b"", b" ", b"\t")))


def Heading(rng, lines, at):
    heading = rng.choice(HEADINGS)
    how = rng.randrange(5)
    if how == 1:
        heading = heading.lower()
    elif how == 2:
        heading = heading + b" X"
    elif how == 3:
        heading = b"  " + heading + b"\t"
    elif how == 4:
        heading = heading[:-1]
    lines.insert(at, heading)


def HeadingLast(rng, lines, at):
    lines.append(rng.choice(HEADINGS))


def Cut(rng, lines, at):
    del lines[at:]


LIST_CHANGES = (Delete, Repeat, Swap, EmptyLine, Heading, HeadingLast, Cut)


def Sections(lines):
    """The indexes of the data lines under each heading to be changed."""
    found = []
    heading = None
    for i, line in enumerate(lines):
        text = line.strip()
        if text.startswith(b"["):
            heading = text.upper()
        elif heading in TARGETS:
            found.append((i, heading))
    return found


def HeadingOf(lines, at):
    for i in range(at, -1, -1):
        text = lines[i].strip()
        if text.startswith(b"["):
            return text.upper()
    return b""


def Variant(rng, lines):
    lines = list(lines)
    targets = Sections(lines)
    for _ in range(rng.choice((1, 1, 1, 2, 2, 3, 4))):
        if not lines:
            break
        if targets and rng.random() < 0.9:
            at, heading = rng.choice(targets)
            at = min(at, len(lines) - 1)
        else:
            at = rng.randrange(len(lines))
            heading = HeadingOf(lines, at)
        if rng.random() < 0.8:
            lines[at] = rng.choice(LINE_CHANGES)(rng, lines[at], heading)
        else:
            rng.choice(LIST_CHANGES)(rng, lines, at)
            targets = Sections(lines)
    return Bytes(rng, lines)


def Bytes(rng, lines):
    how = rng.random()
    if how < 0.7:
        data = b"\r\n".join(lines)
        end = b"\r\n"
    elif how < 0.8:
        data = b"\n".join(lines)
        end = b"\n"
    elif how < 0.9:
        data = b"\r".join(lines)
        end = b"\r"
    else:
        ends = (b"\r\n", b"\n", b"\r", b"\n\r", b"\r\r\n")
        data = b"".join(line + rng.choice(ends) for line in lines[:-1])
        data += lines[-1] if lines else b""
        end = rng.choice(ends)
    if rng.random() < 0.85:
        data += end
    if data and rng.random() < 0.05:
        at = rng.randrange(len(data))
        data = data[:at] + b"\x1a" + data[at:]
    return data


ODD_FILES = {
    "EMPTY.INI": b"",
    "CRLF.INI": b"\r\n",
    "EOF.INI": b"\x1a",
    "EOF-ONLY-TEXT.INI": b"\x1a[TOPLINE]\r\nX\r\n",
    "HEADING.INI": b"[SUBS]",
    "HEADING-CRLF.INI": b"[HFILES]\r\n",
    "BLANKS.INI": b" \t \r\n\t\r\n",
    "NUL.INI": b"\x00\x00\r\n\x00",
    "LONG-LINE.INI": b"[TOPLINE]\r\n" + b"A" * 70000 + b"\r\n[BOTLINE]\r\nB",
}


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--seed", default="1")
    parser.add_argument("outdir")
    parser.add_argument("files", nargs="+", metavar="FILE:COUNT")
    args = parser.parse_args()
    os.makedirs(args.outdir, exist_ok=True)
    for name, data in ODD_FILES.items():
        with open(os.path.join(args.outdir, name), "wb") as out:
            out.write(data)
    for wanted in args.files:
        path, _, count = wanted.rpartition(":")
        if not path or not count.isdigit():
            parser.error(f"not FILE:COUNT: {wanted}")
        with open(path, "rb") as source:
            lines = source.read().split(b"\r\n")
        if lines and lines[-1] == b"":
            lines.pop()
        stem = os.path.splitext(os.path.basename(path))[0].upper()
        for i in range(int(count)):
            rng = random.Random(f"{args.seed}:{stem}:{i}")
            name = os.path.join(args.outdir, f"{stem}-{i:04d}.INI")
            with open(name, "wb") as out:
                out.write(Variant(rng, lines))
    return 0


if __name__ == "__main__":
    sys.exit(main())
