#!/usr/bin/env python3
"""The README and every page of docs/ stay readable: no paragraph over 150 words, no sentence over 60.

Usage: check-doc-prose.py <source folder> [--paragraph-limit N] [--sentence-limit N]

A paragraph is a run of prose lines between blank lines; a list item is a paragraph of its own
(its continuation lines belong to it). Code blocks, tables, headings and pictures are not prose.
Inline code spans and link targets count as one word each, so a long path is one word.
A sentence ends at '.', '!' or '?' followed by a space and what may start a sentence, or at the
paragraph's end (SENTENCE_END).
"""

import argparse
import re
import sys

from doc_pages import pages

LIST_ITEM = re.compile(r"^\s*(?:[-*+]|\d+[.)])\s+")
CODE_SPAN = re.compile(r"`[^`]*`")
LINK = re.compile(r"!?\[([^\]]*)\]\([^)]*\)")
# A stop, then a space and what may start a sentence; "e.g. x" and "1.5" stay inside one.
SENTENCE_END = re.compile(r"(?<!\be\.g)(?<!\bi\.e)(?<!\bvs)[.!?](?=\s+[\"'(*`A-Z0-9]|\s*$)")


def paragraphs(text):
    """(first line number, text) of every prose paragraph of a Markdown page."""
    fenced = False
    current, start = [], 0

    def flush():
        nonlocal current
        if current:
            yield start, " ".join(current)
        current = []

    for number, line in enumerate(text.splitlines(), 1):
        stripped = line.strip()
        if stripped.startswith("```"):
            yield from flush()
            fenced = not fenced
            continue
        indented_code = line.startswith("    ") and not current
        if fenced or indented_code or not stripped or stripped.startswith(("#", "|", "![", "<")):
            yield from flush()
            continue
        if LIST_ITEM.match(line):
            yield from flush()
            stripped = LIST_ITEM.sub("", line).strip()
        if not current:
            start = number
        current.append(stripped)
    yield from flush()


def plain(paragraph):
    text = CODE_SPAN.sub("CODE", paragraph)
    return LINK.sub(r"\1", text)


def words(text):
    return [w for w in text.split() if re.search(r"\w", w)]


def sentences(paragraph):
    text = plain(paragraph)
    parts, begin = [], 0
    for match in SENTENCE_END.finditer(text):
        parts.append(text[begin:match.end()])
        begin = match.end()
    parts.append(text[begin:])
    return [p.strip() for p in parts if p.strip()]


def check(path, paragraph_limit, sentence_limit):
    with open(path, encoding="utf-8") as f:
        text = f.read()
    problems = []
    for line, paragraph in paragraphs(text):
        count = len(words(plain(paragraph)))
        if count > paragraph_limit:
            problems.append(f"{path}:{line}: a paragraph of {count} words (at most {paragraph_limit})")
        for sentence in sentences(paragraph):
            count = len(words(sentence))
            if count > sentence_limit:
                head = " ".join(sentence.split()[:8])
                problems.append(
                    f"{path}:{line}: a sentence of {count} words (at most {sentence_limit}): \"{head} ...\"")
    return problems


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("source")
    parser.add_argument("--paragraph-limit", type=int, default=150)
    parser.add_argument("--sentence-limit", type=int, default=60)
    args = parser.parse_args()
    problems = []
    for page in pages(args.source):
        problems += check(page, args.paragraph_limit, args.sentence_limit)
    for problem in problems:
        print(problem)
    if problems:
        print(f"{len(problems)} passages over the limits: split them.")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
