#!/usr/bin/env python3
"""Writes the texts of the game's screen source as a PO template on stdout.

Every non-empty Caption or Text of a button or label that holds a letter is a text the player
reads; edit boxes are left out (they show what the player typed, or key names, which the code
translates). Line feeds are written "\\n" in the source, as in a PO file."""
import re
import sys


def po_quote(text):
    escaped = text.replace("\\", "\\\\").replace('"', '\\"').replace("\n", "\\n")
    return '"' + escaped + '"'


def screen_texts(path):
    texts = {}
    stack = []  # (indent, class) of the controls the current line is inside
    with open(path, encoding="utf-8") as source:
        for number, raw in enumerate(source, 1):
            raw = raw.rstrip("\n")
            hash_at = raw.find(" #")
            if hash_at != -1 and (raw.find(" = ") == -1 or raw.find(" = ") > hash_at):
                raw = raw[:hash_at]
            line = raw.strip(" \t\r")
            if not line or line.startswith("#"):
                continue
            indent = len(raw) - len(raw.lstrip(" "))
            while stack and stack[-1][0] >= indent:
                stack.pop()
            if line.endswith(" ="):
                continue  # an empty text
            if " = " not in line:
                words = line.split()
                if len(words) == 2 and words[0].startswith("TGui"):
                    stack.append((indent, words[0]))
                elif words and words[0] == "style":
                    stack.append((indent, "style"))
                continue
            name, value = line.split(" = ", 1)
            name = name.strip()
            if name not in ("Caption", "Text") or not stack or stack[-1][1] in ("style", "TGuiEdit"):
                continue
            text = value.replace("\\n", "\n")
            if not re.search(r"[A-Za-zА-Яа-яЁё]", text):
                continue
            texts.setdefault(text, []).append(number)
    return texts


def main():
    path = sys.argv[1]
    shown = sys.argv[2] if len(sys.argv) > 2 else path
    for text, lines in screen_texts(path).items():
        refs = " ".join(f"{shown}:{n}" for n in lines)
        print(f"#: {refs}")
        if "\n" in text:
            print("msgid \"\"")
            parts = text.split("\n")
            for i, part in enumerate(parts):
                print(po_quote(part + ("\n" if i < len(parts) - 1 else "")))
        else:
            print(f"msgid {po_quote(text)}")
        print('msgstr ""')
        print()


if __name__ == "__main__":
    main()
