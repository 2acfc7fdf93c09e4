/*
 * Compares two trace files line by line and reports the first line pair that differs, labelled by
 * its tick, with every top-level key whose value differs there. Fields splits a line into
 * key/value pairs by scanning bracket depth and quotes, and TickOf uses it to find the "tick"
 * value for the label. The return value is 0, 1 or 2, as the header states.
 */
#include "tools/headless/trace_diff.h"

#include <algorithm>
#include <fstream>
#include <utility>
#include <vector>

namespace {

// The top-level "key":value pairs of one trace line, in order. The lines are
// the driver's own: no key or string holds a quote, comma or bracket.
std::vector<std::pair<std::string, std::string>> Fields(const std::string& line) {
  std::vector<std::pair<std::string, std::string>> fields;
  // Keys start after the opening brace; a line with no brace gives no fields.
  size_t i = line.find('{');
  if (i == std::string::npos) return fields;
  ++i;
  while (i < line.size() && line[i] == '"') {
    const size_t keyEnd = line.find('"', i + 1);
    // A key not followed by a colon ends the scan, keeping the fields already read.
    if (keyEnd == std::string::npos || keyEnd + 1 >= line.size() || line[keyEnd + 1] != ':') break;
    std::string key = line.substr(i + 1, keyEnd - i - 1);
    size_t j = keyEnd + 2;
    int depth = 0;
    bool quoted = false;
    for (; j < line.size(); ++j) {
      const char c = line[j];
      if (c == '"') quoted = !quoted;
      if (quoted) continue;
      if (c == '[' || c == '{') ++depth;
      // Inside quotes nothing counts, and a comma splits only at depth 0. In {"a":[1,2],"b":3} the
      // comma in [1,2] is at depth 1 and is kept. A closing bracket met at depth 0 is the object's
      // own brace and ends the last value.
      if ((c == ']' || c == '}') && depth-- == 0) break;
      if (c == ',' && depth == 0) break;
    }
    fields.emplace_back(std::move(key), line.substr(keyEnd + 2, j - keyEnd - 2));
    // Steps past the comma; after the last field, i goes past the closing brace and no quote
    // follows, so the loop ends.
    i = j + 1;
  }
  return fields;
}

std::string TickOf(const std::string& line, size_t number) {
  for (const auto& [key, value] : Fields(line)) {
    if (key == "tick") return value;
  }
  // A line without a tick key is labelled by its 1-based line number instead.
  return "(line " + std::to_string(number) + ")";
}

}  // namespace

int DiffTraces(const std::string& first, const std::string& second, std::string* report) {
  std::ifstream a(first);
  std::ifstream b(second);
  if (!a || !b) {
    *report = "cannot read " + (!a ? first : second);
    return 2;
  }
  std::string lineA;
  std::string lineB;
  // Both files are read in step; when both end together, number - 1 line pairs have matched.
  for (size_t number = 1;; ++number) {
    const bool hasA = static_cast<bool>(std::getline(a, lineA));
    const bool hasB = static_cast<bool>(std::getline(b, lineB));
    if (!hasA && !hasB) {
      *report = "same: " + std::to_string(number - 1) + " ticks";
      return 0;
    }
    if (!hasA || !hasB) {
      // When one file ends first, the label comes from the line the longer file still has.
      const std::string& longer = hasA ? first : second;
      *report = "first difference at tick " + TickOf(hasA ? lineA : lineB, number) + ": " +
                (hasA ? second : first) + " ends before it; " + longer + " goes on";
      return 1;
    }
    if (lineA == lineB) continue;
    *report = "first difference at tick " + TickOf(lineA, number) + ":";
    const auto fieldsA = Fields(lineA);
    const auto fieldsB = Fields(lineB);
    // Fields are compared by position, not matched by key. A field present on only one side shows
    // as "(none)" and takes its key from the side that has it.
    for (size_t k = 0; k < std::max(fieldsA.size(), fieldsB.size()); ++k) {
      const std::string keyA = k < fieldsA.size() ? fieldsA[k].first : "";
      const std::string keyB = k < fieldsB.size() ? fieldsB[k].first : "";
      const std::string valueA = k < fieldsA.size() ? fieldsA[k].second : "(none)";
      const std::string valueB = k < fieldsB.size() ? fieldsB[k].second : "(none)";
      if (keyA == keyB && valueA == valueB) continue;
      *report += "\n  " + (keyA.empty() ? keyB : keyA) + "\n    " + first + ": " + valueA +
                 "\n    " + second + ": " + valueB;
    }
    return 1;
  }
}
