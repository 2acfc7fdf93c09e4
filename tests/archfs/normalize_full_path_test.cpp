#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "archive/normalize_full_path.h"
#include "kit/utf16.h"

namespace {

struct NormalizeCase {
  std::u16string source;
  std::u16string directory;
  std::u16string expected;
};

std::u16string Normalize(const std::u16string& source, const std::u16string& directory,
                         size_t bytes = 3072, int* result = nullptr) {
  std::vector<char16_t> buffer(bytes / sizeof(char16_t) + 1, u'#');
  buffer.back() = u'\0';
  const int r = archive::NormalizeFullPath(source.c_str(), buffer.data(), bytes, directory.c_str());
  if (result) *result = r;
  return std::u16string(buffer.data());
}

TEST(NormalizeFullPath, Table) {
  const std::vector<NormalizeCase> cases = {
      {u"data/graph/x.png", u"/game", u"/game\\data\\graph\\x.png"},
      {u"./data/./sound/../graph/x.png", u"/game", u"/game\\data\\graph\\x.png"},
      {u"/work//a.txt", u"/game", u"/work\\a.txt"},
      {u"data\\graph/x.png", u"/game", u"/game\\data\\graph\\x.png"},
      // No drive letters here: a colon is part of an ordinary name.
      {u"D:a.txt", u"/game", u"/game\\D:a.txt"},
      {u"abc:def", u"/game", u"/game\\abc:def"},
      {u"/", u"/game", u"/"},
      {u"/save/history.dat", u"/game", u"/save\\history.dat"},
      {u"\\save\\history.dat", u"/game", u"/save\\history.dat"},
      // No network names either: a doubled separator is one.
      {u"//server/share/x", u"/game", u"/server\\share\\x"},
      {u"\\/x", u"/game", u"/x"},
      // ".." stops at the root: "../x" never becomes the relative "x".
      {u"../../../x", u"/game", u"/x"},
      {u"/../x", u"/game", u"/x"},
      {u"/game/data/../x", u"/game", u"/game\\x"},
      {u"", u"/game", u"/game"},
      // The last component is kept as it stands.
      {u".", u"/game", u"/game\\."},
      {u"/game/data/..", u"/game", u"/game\\data\\.."},
      {u"data/", u"/game", u"/game\\data"},
      // The current directory is brought to the same form.
      {u"", u"/", u"/"},
      {u"data", u"/", u"/data"},
      {u"x", u"/game/", u"/game\\x"},
      {u"x", u"/home//u/./game/../play", u"/home\\u\\play\\x"},
      {u"x", u"\\home\\u", u"/home\\u\\x"},
      // Letter case is kept; upper-casing is the archive lookup's matter.
      {u"Data/Graph/X.png", u"/Game", u"/Game\\Data\\Graph\\X.png"},
      // A surrogate pair (U+1F600) inside a component is copied whole.
      {u"a\xD83D\xDE00z/b", u"/game", u"/game\\a\xD83D\xDE00z\\b"},
  };
  for (const NormalizeCase& c : cases) {
    int result = 1;
    EXPECT_EQ(Normalize(c.source, c.directory, 3072, &result), c.expected)
        << kit::Utf16ToUtf8(c.source) << " in " << kit::Utf16ToUtf8(c.directory);
    EXPECT_EQ(result, 0);
  }
}

TEST(NormalizeFullPath, NoSourceGivesTheCurrentDirectory) {
  char16_t buffer[64];
  EXPECT_EQ(archive::NormalizeFullPath(nullptr, buffer, sizeof(buffer), u"/game/data/"), 0);
  EXPECT_EQ(std::u16string(buffer), u"/game\\data");
}

TEST(NormalizeFullPath, ARelativePathNeedsAnAbsoluteDirectory) {
  for (const char16_t* directory : {u"", u"game"}) {
    int result = 0;
    EXPECT_EQ(Normalize(u"data/x.png", directory, 3072, &result), u"");
    EXPECT_EQ(result, -1);
    EXPECT_EQ(Normalize(u"/data/x.png", directory, 3072, &result), u"/data\\x.png");
    EXPECT_EQ(result, 0);
  }
}

TEST(NormalizeFullPath, WhatDoesNotFitFailsInsteadOfBeingCut) {
  struct Case {
    std::u16string source;
    size_t bytes;
    int result;
  };
  const std::u16string longName(archive::kMaxPathComponentChars, u'a');
  const std::vector<Case> cases = {
      {u"/ab/cd", 14, 0},  // "/ab\cd" and its terminator: 7 units
      {u"/ab/cd", 13, -1},
      {u"/ab/cde", 14, -1},
      {u"/" + longName, 4096, 0},
      {u"/" + longName + u"a", 8192, -1},
      {u"/" + longName + u"a/..", 8192, -1},
      {u"x", 0, -1},
  };
  for (const Case& c : cases) {
    int result = 1;
    const std::u16string text = Normalize(c.source, u"/game", c.bytes, &result);
    EXPECT_EQ(result, c.result) << c.source.size() << " in " << c.bytes;
    if (c.result == -1 && c.bytes > 0) {
      EXPECT_EQ(text, u"");
    }
  }
}

}  // namespace
