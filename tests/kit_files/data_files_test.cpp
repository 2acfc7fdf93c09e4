/*
 * Exercises kit's data-file reader on real files in a temporary folder: line reads, token and
 * formatted scans checked against sscanf, the refusals of handle 0 and unknown handles, and
 * directory searches. Each helper opens a file, repeats one call until it reports the end, and
 * closes the handle itself. The scan cases show that a run of non-blanks longer than 127
 * characters reaches the scanner already cut to 127.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "kit/file_access.h"
#include "kit/kit.h"
#include "temp_folder.h"

namespace {

// The way the JSON reader walks a file: ReadDataLine while not at the end.
std::vector<std::string> ReadLines(const std::string& path, size_t bufferSize) {
  std::vector<std::string> lines;
  const int h = kit::OpenDataFile(path.c_str());
  EXPECT_NE(h, 0) << path;
  // Eight '#' bytes past the given size catch any write beyond it, and they are checked after
  // every line.
  std::vector<char> buffer(bufferSize + 8, '#');
  while (!kit::IsDataFileEnd(h)) {
    if (kit::ReadDataLine(h, buffer.data(), bufferSize) != 0) break;
    EXPECT_EQ(std::string(buffer.data() + bufferSize, 8), "########") << "wrote past the buffer";
    lines.emplace_back(buffer.data());
  }
  // Once the end is reported, another read must refuse with -1 instead of giving an empty line.
  EXPECT_EQ(kit::ReadDataLine(h, buffer.data(), bufferSize), -1);
  kit::CloseDataFile(h);
  return lines;
}

TEST(ReadDataLine, ReadsOneLineAtATime) {
  TempFolder folder;
  const std::string x2047(2047, 'x');
  const struct {
    const char* name;
    std::string content;
    size_t buffer;
    std::vector<std::string> lines;
  } cases[] = {
      {"LF", "a\nbc\n\nd\n", 2048, {"a", "bc", "", "d"}},
      {"CRLF", "a\r\nbc\r\n\r\n", 2048, {"a", "bc", ""}},
      {"no final newline", "a\nbc", 2048, {"a", "bc"}},
      {"lone CR kept", "a\rb\n", 2048, {"a\rb"}},
      {"2047-byte line", x2047 + "\n" + "next", 2048, {x2047, "next"}},
      {"longer than the buffer", std::string(5000, 'y') + "\r\nz", 2048, {std::string(2047, 'y'), "z"}},
      {"CR just past the cut", "abcd\r\nz", 5, {"abcd", "z"}},
      {"CR at the cut", "abcd\r\nz", 4, {"abc", "z"}},
      {"empty file", "", 2048, {}},
  };
  // An overlong line is cut to size minus one bytes, and the rest up to its newline is dropped.
  // With size 4, "abcd\r\nz" gives "abc" then "z", so "d" and the CR are never returned; with size
  // 5 it gives "abcd" with no CR.
  for (const auto& c : cases) {
    EXPECT_EQ(ReadLines(folder.Write("f.txt", c.content), c.buffer), c.lines) << c.name;
  }
}

std::vector<std::string> ScanTokens(const std::string& path, const char* format = "%s") {
  std::vector<std::string> tokens;
  const int h = kit::OpenDataFile(path.c_str());
  EXPECT_NE(h, 0);
  char token[128];
  for (int i = 0; i < 100000; ++i) {  // the bound only stops a broken scanner
    const int result = kit::ScanDataFile(h, format, token);
    if (result == -1) break;
    EXPECT_EQ(result, 1);
    tokens.emplace_back(token);
    // Text after "<end>" is never scanned, as the trailing "after" in the first case shows.
    if (tokens.back() == "<end>") break;
  }
  kit::CloseDataFile(h);
  return tokens;
}

TEST(ScanDataFile, ReadsTokensUntilEndOfFile) {
  TempFolder folder;
  const struct {
    const char* name;
    std::string content;
    std::vector<std::string> tokens;
  } cases[] = {
      {"tokens", "title\n<map_start> 2\r\n1,2\t3,4\n<end>\nafter", {"title", "<map_start>", "2", "1,2", "3,4", "<end>"}},
      {"missing <end>", "a b\n\n c  \n\n", {"a", "b", "c"}},
      {"empty", "", {}},
      {"only blanks", " \n\t \n", {}},
      {"200-char token", std::string(200, 'k') + " next", {std::string(127, 'k'), "next"}},
      {"171-char token reaching past the first read",
       std::string(129, ' ') + std::string(171, 'x') + " y", {std::string(127, 'x'), "y"}},
      {"token across the first window", std::string(4090, ' ') + "abcdefghijkl end", {"abcdefghijkl", "end"}},
      {"blanks longer than a window", std::string(10000, '\n') + "late", {"late"}},
      {"NUL separates", std::string("ab\0cd", 5), {"ab", "cd"}},
  };
  // In the 200-character case the token is cut to 127, and its other 73 characters are lost
  // instead of coming back as a second token.
  for (const auto& c : cases) {
    EXPECT_EQ(ScanTokens(folder.Write("map.txt", c.content)), c.tokens) << c.name;
  }
}

TEST(ScanDataFile, ManyTokensCrossWindowsInOrder) {
  TempFolder folder;
  std::string content;
  std::vector<std::string> expected;
  for (int i = 0; i < 3000; ++i) {
    expected.push_back("t" + std::to_string(i));
    // Token 0 and every seventh token after it end in a newline and the rest in a space, so both
    // kinds of separator fall throughout the file.
    content += expected.back() + (i % 7 ? " " : "\n");
  }
  EXPECT_EQ(ScanTokens(folder.Write("many.txt", content)), expected);
}

TEST(ScanDataFile, ConvertsNumbersAndKeepsWhatDoesNotMatch) {
  TempFolder folder;
  const int h = kit::OpenDataFile(folder.Write("ships.txt", "1,2\n 30,-4\n12abc 7,x").c_str());
  ASSERT_NE(h, 0);
  int kind = 0, value = 0;
  EXPECT_EQ(kit::ScanDataFile(h, "%d,%d", &kind, &value), 2);
  EXPECT_EQ(kind, 1);
  EXPECT_EQ(value, 2);
  EXPECT_EQ(kit::ScanDataFile(h, "%d,%d", &kind, &value), 2);
  EXPECT_EQ(kind, 30);
  EXPECT_EQ(value, -4);
  EXPECT_EQ(kit::ScanDataFile(h, "%d", &kind), 1);
  EXPECT_EQ(kind, 12);
  char rest[128];
  EXPECT_EQ(kit::ScanDataFile(h, "%s", rest), 1);  // as fscanf: "abc" stays for the next scan
  EXPECT_STREQ(rest, "abc");
  EXPECT_EQ(kit::ScanDataFile(h, "%d,%d", &kind, &value), 1);  // "7," then "x" does not match
  EXPECT_EQ(kind, 7);  // the "," was consumed, as by fscanf
  EXPECT_EQ(kit::ScanDataFile(h, "%s", rest), 1);
  EXPECT_STREQ(rest, "x");
  // With nothing left the scan gives -1, as fscanf returns EOF.
  EXPECT_EQ(kit::ScanDataFile(h, "%d", &kind), -1);
  kit::CloseDataFile(h);
}

TEST(ScanDataFile, UnboundedStringConversionsStopAt127) {
  TempFolder folder;
  std::string words;
  for (int i = 0; i < 60; ++i) words += "word ";
  const int h = kit::OpenDataFile(folder.Write("line.txt", words + "\nnext").c_str());
  ASSERT_NE(h, 0);
  char line[128];
  // %[^\n] stops after 127 of the line's 300 characters and leaves the rest for the next scan.
  EXPECT_EQ(kit::ScanDataFile(h, "%[^\n]", line), 1);
  EXPECT_EQ(std::string(line), words.substr(0, 127));
  char first[128], second[128];
  EXPECT_EQ(kit::ScanDataFile(h, "%s %s", first, second), 2);
  EXPECT_STREQ(first, "rd");  // 127 = 25 words and "wo": the rest of the cut word
  EXPECT_STREQ(second, "word");
  // The suppressed %*s is not counted, so 1 means that only the second %s stored a word.
  EXPECT_EQ(kit::ScanDataFile(h, "%*s %s", first), 1);
  kit::CloseDataFile(h);
}

TEST(ScanDataFile, ScansAsSscanfOverTheRestOfTheFile) {
  // Each format is scanned `calls` times in a row from the start of the file,
  // and then "%s" once more to show where the scans stopped; sscanf on the
  // text, as the scanner sees it, gives the expected results.
  TempFolder folder;
  std::string zs;
  for (int i = 0; i < 100; ++i) zs += "z ";
  const struct {
    const char* name;
    std::string text;
    std::string seen;  // when long runs are cut: the text with them cut
    const char* format;
    int arguments;
    int calls;
  } cases[] = {
      {"conversion over 256 bytes", std::string(230, 'x') + " " + zs,
       std::string(127, 'x') + " " + zs, "%127[^ ] %127[^\n]", 2, 1},
      {"%c keeps every blank", "a" + std::string(300, ' ') + "b", "", "%c", 1, 302},
      {"%d %d over a 2 MB blank gap", "1" + std::string(2 << 20, ' ') + "2 3", "", "%d %d", 2, 1},
      {"numbers and literals", "12,-3;x=4.5\n7,8;x=-9e2 end", "", "%d,%d;x=%lf", 3, 2},
      {"sets and widths", std::string(254, ' ') + "abcdefgh\tword rest", "", "%*[ ]%5c%[^\t] %3s", 3, 1},
  };
  // In the sets case, %*[ ] skips 254 spaces, %5c takes "abcde" with no terminator and %[^\t]
  // takes "fgh". The blank then eats the tab and %3s takes "wor", which leaves "d" for the closing
  // %s.
  for (const auto& c : cases) {
    const std::string& seen = c.seen.empty() ? c.text : c.seen;
    const int h = kit::OpenDataFile(folder.Write("scan.txt", c.text).c_str());
    ASSERT_NE(h, 0) << c.name;
    size_t at = 0;  // where the expected scans stand in `seen`
    for (int call = 0; call < c.calls; ++call) {
      // The 0x5A fill lets memcmp confirm that the scanner writes exactly the bytes sscanf writes,
      // with no terminator added or missing. alignas(8) lets %lf store a double into a row.
      alignas(8) char got[3][256], want[3][256];
      std::memset(got, 0x5A, sizeof got);
      std::memset(want, 0x5A, sizeof want);
      int consumed = -1;
      // Slots past the case's own arguments all point at consumed, so the appended %n lands there
      // whatever the count; with one argument, slot 1 takes it.
      void* wantArguments[4] = {want[0], want[1], want[2], &consumed};
      for (int i = c.arguments; i < 4; ++i) wantArguments[i] = &consumed;
      const std::string withEnd = std::string(c.format) + "%n";
      const int expected = std::sscanf(seen.c_str() + at, withEnd.c_str(), wantArguments[0],
                                       wantArguments[1], wantArguments[2], wantArguments[3]);
      // consumed stays -1 unless sscanf reaches the final %n, so a case whose format stops partway
      // fails here.
      ASSERT_GE(consumed, 0) << c.name << ": a case scans its whole format";
      at += static_cast<size_t>(consumed);
      EXPECT_EQ(kit::ScanDataFile(h, c.format, got[0], got[1], got[2]), expected)
          << c.name << ", scan " << call;
      EXPECT_EQ(std::memcmp(got, want, sizeof got), 0) << c.name << ", scan " << call;
    }
    char got[128] = "", want[128] = "";
    // The closing %s shows where the kit's scans stopped, and %127s bounds sscanf the same way.
    EXPECT_EQ(kit::ScanDataFile(h, "%s", got), std::sscanf(seen.c_str() + at, "%127s", want))
        << c.name;
    EXPECT_STREQ(got, want) << c.name;
    kit::CloseDataFile(h);
  }
}

TEST(DataFiles, HandleZeroIsAlwaysAtTheEnd) {
  char buffer[8] = "keep";
  // Any handle that was never opened counts as at the end, not only 0.
  EXPECT_NE(kit::IsDataFileEnd(0), 0);
  EXPECT_NE(kit::IsDataFileEnd(-1), 0);
  EXPECT_NE(kit::IsDataFileEnd(0x12345), 0);
  EXPECT_EQ(kit::ReadDataLine(0, buffer, sizeof(buffer)), -1);
  EXPECT_EQ(kit::ScanDataFile(0, "%s", buffer), -1);
  EXPECT_EQ(kit::CloseDataFile(0), -1);
  EXPECT_EQ(kit::OpenDataFile("/no/such/file.json"), 0);
  EXPECT_EQ(kit::OpenDataFile(nullptr), 0);
}

TEST(DataFiles, SearchesReportNamesAndFlags) {
  TempFolder folder;
  folder.Write("b.png", "12345");
  folder.Write("A.png", "");
  std::filesystem::create_directories(folder.path() / "sub");
  const std::string pattern = folder / "*";
  kit::DataFileInfo info;
  const int find = kit::FindFirstDataFile(pattern.c_str(), &info);
  ASSERT_GT(find, 0);
  std::vector<std::string> names{info.name};
  // FindNext returns 0 while it gives another entry, and size and isDirectory are checked only on
  // the entries they describe.
  while (kit::FindNextDataFile(find, &info) == 0) {
    names.emplace_back(info.name);
    if (names.back() == "b.png") {
      EXPECT_EQ(info.size, 5);
    }
    if (names.back() == "sub") {
      EXPECT_EQ(info.isDirectory, 1);
    }
  }
  EXPECT_EQ(kit::FindCloseDataFile(find), 0);
  EXPECT_EQ(names, (std::vector<std::string>{".", "..", "A.png", "b.png", "sub"}));
  // A pattern in a missing folder gives -1, not a handle of 0.
  EXPECT_EQ(kit::FindFirstDataFile((folder / "none/*").c_str(), &info), -1);
}

}  // namespace
