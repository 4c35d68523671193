#!/usr/bin/python3
"""Gramps's relationship calculator on every pair of people of a family tree.

Usage: gramps_relationships.py TREE

For each pair of the tree's people (by their GEDCOM ids, the first before
the second in id order) one line: the two ids, then the nearest common
ancestors that Gramps finds, each as ID:A:B, A and B the generations from
the first and from the second of the pair up to that ancestor, sorted;
"-" where it finds none. Gramps follows each person's main parents, by
birth, as kinlist's charts do. A message of Gramps's (a loop of parent
links, a tree deeper than it searched) is a line of its own beginning
with "!".
"""

import sys

from gramps.gen.db.utils import open_database
from gramps.gen.relationship import get_relationship_calculator


def nearest_ancestors(db, calculator, first, second):
    found, messages = calculator.get_relationship_distance_new(
        db, first, second, all_families=False, all_dist=True, only_birth=True)
    for message in messages:
        print("! " + message.replace("\n", " "))
    ranks = [rank for rank, handle, *_ in found if rank >= 0 and handle]
    if not ranks:
        return []
    return sorted({(db.get_person_from_handle(handle).gramps_id, len(up_first), len(up_second))
                   for rank, handle, up_first, _, up_second, _ in found
                   if handle and rank == min(ranks)})


def main():
    db = open_database(sys.argv[1], force_unlock=True)
    calculator = get_relationship_calculator()
    # Deeper than any family of the tests, so that none is cut short.
    calculator.set_depth(200)
    people = sorted(db.iter_people(), key=lambda person: person.gramps_id)
    for index, first in enumerate(people):
        for second in people[index + 1:]:
            ancestors = nearest_ancestors(db, calculator, first, second)
            words = " ".join("%s:%d:%d" % ancestor for ancestor in ancestors)
            print(first.gramps_id, second.gramps_id, words or "-")
    db.close()


if __name__ == "__main__":
    main()
