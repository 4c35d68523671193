#pragma once

#include <optional>
#include <ostream>
#include <string>

#include "pages/language_words.h"

namespace kinlist {

class FileSystem;
class TextChannels;

// What kinlist --relation is asked: how b is related to a, each named by
// a page name or by a name as the charts write it, in the language of
// --language, else in that of the labels, as the charts are.
struct RelationRequest {
  std::string a;
  std::string b;
  std::optional<Language> language = std::nullopt;
};

// The host services of the query: it reads the pages and writes no file.
struct RelationHost {
  TextChannels& channels;
  FileSystem& files;
  std::ostream& out;
  std::ostream& errors;
};

// kinlist --relation in the current directory: the labels of kinlist.txt,
// the people model read from every page of the folder, as --gedcom reads
// it, and on `out` what b is to a, in a sentence for each thing that joins
// them ("Jacob Martens Visser is the great-great-grandparent of Anna
// Grietje de Vries."), each followed by the path that shows it, indented:
// the common ancestors and the lines down from them, or the marriage.
// Returns the exit status: 0; or 1 where the two are not related (which
// it says on `out`), where a name matches no one or several people (said
// on `errors`, the several with their pages), where both name one person,
// where the folder holds no page, or where a page could not be read (said
// on `errors`; the rest is told without it). A failing host primitive
// throws RunError.
int print_relation(RelationHost& host, const RelationRequest& request);

}  // namespace kinlist
