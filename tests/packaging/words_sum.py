#!/usr/bin/env python3
"""The answer to the parents' gate's question as the screen shows it, in English words:
    words_sum.py "What is twenty-four plus eight?"  ->  32"""
import re
import sys

ONES = "zero one two three four five six seven eight nine ten eleven twelve thirteen fourteen " \
       "fifteen sixteen seventeen eighteen nineteen".split()
TENS = {"twenty": 20, "thirty": 30, "forty": 40, "fifty": 50}


def number(words):
    total = 0
    for word in re.split(r"[\s-]+", words.strip().lower()):
        if word in ONES:
            total += ONES.index(word)
        elif word in TENS:
            total += TENS[word]
        else:
            raise ValueError(f"not a number word: {word!r}")
    return total


match = re.search(r"what is (.+?) plus ([a-z -]+)", sys.argv[1].lower())
if not match:
    sys.exit(f"no sum in {sys.argv[1]!r}")
try:
    print(number(match.group(1)) + number(match.group(2)))
except ValueError as e:
    sys.exit(str(e))
