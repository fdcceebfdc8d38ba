#!/usr/bin/env python3
"""Writes the lines of text inside pictures (the <text> elements of SVG files) as PO template
entries on stdout. The content compiler draws these pictures again in each language with the
translations (content/promo: the promotion page). Usage: svg_texts.py FILE.svg..."""
import html
import re
import sys

TEXT = re.compile(r"<text[^>]*>([^<]*)</text>")


def main():
    texts = {}
    for path in sys.argv[1:]:
        with open(path, encoding="utf-8") as svg:
            for number, line in enumerate(svg, 1):
                for match in TEXT.finditer(line):
                    text = html.unescape(match.group(1))
                    if re.search(r"[A-Za-zА-Яа-яЁё]", text):
                        texts.setdefault(text, []).append(f"{path}:{number}")
    for text, refs in texts.items():
        escaped = text.replace("\\", "\\\\").replace('"', '\\"')
        print("#. a line of a picture")
        print("#: " + " ".join(refs))
        print(f'msgid "{escaped}"')
        print('msgstr ""')
        print()


if __name__ == "__main__":
    main()
