#!/usr/bin/env python3
"""Writes the interface texts of src/app/texts/text_table.cpp as a resource script
STRINGTABLE: French text n as string n, English text n as string 1000 + n.

usage: make-string-table.py TEXT_TABLE_CPP OUTPUT_RC

The table in the C++ source is the only copy of the texts; this reads its
string literals (escapes and adjacent literals included) and fails loudly on
anything it does not understand rather than guess.
"""

import re
import sys

ENGLISH_BASE = 1000

SIMPLE_ESCAPES = {
    "n": "\n", "t": "\t", "r": "\r", "a": "\a", "b": "\b", "f": "\f", "v": "\v",
    "\\": "\\", "'": "'", '"': '"', "?": "?",
}

TOKEN = re.compile(
    r'\s+|//[^\n]*|/\*.*?\*/|"(?:[^"\\\n]|\\.)*"|[A-Za-z_][A-Za-z_0-9]*|\d+|.',
    re.DOTALL)


def fail(message):
    sys.exit("make-string-table: " + message)


def decode_literal(literal):
    """The text of one C++ string literal (UTF-8 source), quotes included."""
    body = literal[1:-1]
    data = bytearray()
    i = 0
    while i < len(body):
        c = body[i]
        if c != "\\":
            data += c.encode("utf-8")
            i += 1
            continue
        e = body[i + 1]
        if e in SIMPLE_ESCAPES:
            data += SIMPLE_ESCAPES[e].encode("utf-8")
            i += 2
        elif e == "x":
            digits = re.match(r"[0-9A-Fa-f]+", body[i + 2:])
            if not digits:
                fail("bad \\x escape in " + literal)
            data.append(int(digits.group(0), 16) & 0xFF)
            i += 2 + len(digits.group(0))
        elif e in "01234567":
            digits = re.match(r"[0-7]{1,3}", body[i + 1:]).group(0)
            data.append(int(digits, 8) & 0xFF)
            i += 1 + len(digits)
        elif e in "uU":
            width = 4 if e == "u" else 8
            digits = body[i + 2:i + 2 + width]
            if not re.fullmatch(r"[0-9A-Fa-f]{%d}" % width, digits):
                fail("bad \\%s escape in %s" % (e, literal))
            data += chr(int(digits, 16)).encode("utf-8")
            i += 2 + width
        else:
            fail("unknown escape \\%s in %s" % (e, literal))
    try:
        return data.decode("utf-8")
    except UnicodeDecodeError:
        fail("not UTF-8: " + literal)


def tokens(source):
    for match in TOKEN.finditer(source):
        token = match.group(0)
        if token.isspace() or token.startswith("//") or token.startswith("/*"):
            continue
        yield token


def read_table(source):
    """The (french, english) pairs of kTextTable, entry 0 included."""
    stream = list(tokens(source))
    try:
        start = stream.index("kTextTable")
        start = stream.index("=", start) + 1
    except ValueError:
        fail("no 'kTextTable = ...' in the table source")
    if stream[start:start + 2] != ["{", "{"]:
        fail("kTextTable does not start with '{{'")
    pairs = []
    i = start + 2
    while True:
        if stream[i] == "}":
            break
        if stream[i] != "{":
            fail("expected '{' before entry %d, found %r" % (len(pairs), stream[i]))
        i += 1
        texts = []
        while True:
            text = ""
            if not stream[i].startswith('"'):
                fail("expected a string literal in entry %d, found %r" % (len(pairs), stream[i]))
            while stream[i].startswith('"'):
                text += decode_literal(stream[i])
                i += 1
            texts.append(text)
            if stream[i] == "}":
                i += 1
                break
            if stream[i] != ",":
                fail("expected ',' or '}' in entry %d, found %r" % (len(pairs), stream[i]))
            i += 1
        if len(texts) != 2:
            fail("entry %d holds %d texts, not 2" % (len(pairs), len(texts)))
        pairs.append(tuple(texts))
        if stream[i] == ",":
            i += 1
    if not pairs or pairs[0] != ("", ""):
        fail("entry 0 of kTextTable should be {\"\", \"\"}")
    return pairs


def rc_literal(text):
    """A resource-script string literal: quotes doubled, backslashes and
    line breaks escaped as windres reads them."""
    out = []
    for c in text:
        if c == '"':
            out.append('""')
        elif c == "\\":
            out.append("\\\\")
        elif c == "\n":
            out.append("\\n")
        elif c == "\t":
            out.append("\\t")
        elif ord(c) < 0x20 or ord(c) == 0x7F:
            fail("text holds control character %r" % c)
        else:
            out.append(c)
    return '"' + "".join(out) + '"'


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    with open(sys.argv[1], encoding="utf-8") as table_file:
        pairs = read_table(table_file.read())
    lines = [
        "// Generated from text_table.cpp by make-string-table.py: do not edit.",
        "// The interface texts, French at n, English at %d + n." % ENGLISH_BASE,
        "#pragma code_page(65001)",
        "",
        "LANGUAGE LANG_NEUTRAL, SUBLANG_NEUTRAL",
        "STRINGTABLE",
        "BEGIN",
    ]
    for base, column in ((0, 0), (ENGLISH_BASE, 1)):
        for number, pair in enumerate(pairs[1:], start=1):
            if pair[column]:
                lines.append("    %d, %s" % (base + number, rc_literal(pair[column])))
    lines += ["END", ""]
    with open(sys.argv[2], "w", encoding="utf-8", newline="\n") as out:
        out.write("\n".join(lines))


if __name__ == "__main__":
    main()
