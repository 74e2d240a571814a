"""The pages the doc checks read: the README and every Markdown page of docs/."""

import os


def pages(source):
    found = [os.path.join(source, "README.md")]
    docs = os.path.join(source, "docs")
    if os.path.isdir(docs):
        found += sorted(os.path.join(docs, n) for n in os.listdir(docs) if n.endswith(".md"))
    return [p for p in found if os.path.isfile(p)]
