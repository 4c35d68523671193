#pragma once

#include <vector>

#include "check/finding.h"
#include "pages/labels.h"
#include "people/family.h"

namespace kinlist {

// The findings of the people of the pages, as the people model reads them
// for --gedcom (people/family.h), each at the file and line that causes it:
// - warnings: pages that disagree about a family (a child listed by a
//   parent whose page names other parents, a parent whose list of children
//   leaves out a child that names them, a spouse whose page does not list
//   the marriage), a parents section of more than two people, two person
//   pages of the same name and years, a parent who by the years is younger
//   than the child, a person who is their own ancestor (a loop of parent
//   links), and a person's page that names no one of its own (no <TITLE>
//   and no <H1>);
// - warnings too: a person whose sex the pages state in two ways that
//   disagree;
// - notes: a person's page without a <TITLE> whose <H1> names them, a
//   blank template, two people of the same name in one family whom the
//   model keeps apart, a child placed with one parent alone, and a couple
//   whose roles of husband and wife follow the pages' order alone, as no
//   page says the sex of either;
// - warnings too: what the bounds of the model left out of a page
//   (Family::left_out), at the line where it begins.
// The names of the sections in the advice are those of `labels`.
std::vector<Finding> check_people(const Family& family, const LabelSet& labels);

}  // namespace kinlist
