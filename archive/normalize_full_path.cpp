#include "archive/normalize_full_path.h"

#include <string>
#include <string_view>

#include "kit/file_access.h"
#include "kit/utf16.h"

namespace archive {

namespace {

// The buffer the current directory is read into, in bytes.
constexpr size_t kDirectoryBufferBytes = 3072;

bool IsSeparator(char16_t c) { return c == u'\\' || c == u'/'; }
bool IsHighSurrogate(char16_t c) { return (c & 0xFC00) == 0xD800; }

// The result under construction: "/" alone, or "/" and components joined
// with "\".
class AbsolutePath {
 public:
  void Append(std::u16string_view component) {
    if (text_.size() > 1) text_ += u'\\';
    text_ += component;
  }
  // Drops the last component; the root stays.
  void RemoveLast() {
    const size_t separator = text_.find_last_of(u"\\/");
    text_.resize(separator == 0 || separator == std::u16string::npos ? 1 : separator);
  }
  // A component that ends at a separator: "" and "." are dropped, ".."
  // climbs one folder.
  void Apply(std::u16string_view component) {
    if (component.empty() || component == u".") return;
    if (component == u"..") {
      RemoveLast();
      return;
    }
    Append(component);
  }
  const std::u16string& text() const { return text_; }

 private:
  std::u16string text_ = u"/";
};

// Feeds the components of `text` to `path`; the last one (ended by the end
// of the text) is appended unchanged when `keepLast`, else handled like the
// others. False when a component is too long.
bool ApplyComponents(AbsolutePath& path, std::u16string_view text, bool keepLast) {
  size_t start = 0;
  size_t i = 0;
  while (i < text.size()) {
    if (IsSeparator(text[i])) {
      if (i - start > kMaxPathComponentChars) return false;
      path.Apply(text.substr(start, i - start));
      start = ++i;
    } else {
      // A high surrogate takes the unit after it along, whatever it is.
      i += IsHighSurrogate(text[i]) && i + 1 < text.size() ? 2 : 1;
    }
  }
  const std::u16string_view last = text.substr(start);
  if (last.size() > kMaxPathComponentChars) return false;
  if (keepLast) {
    if (!last.empty()) path.Append(last);
  } else {
    path.Apply(last);
  }
  return true;
}

int Fail(char16_t* destination, size_t capacity) {
  if (destination && capacity > 0) destination[0] = u'\0';
  return -1;
}

}  // namespace

int NormalizeFullPath(const char16_t* source, char16_t* destination, size_t destinationBytes,
                      const char16_t* currentDirectory) {
  const size_t capacity = destinationBytes / sizeof(char16_t);
  const std::u16string_view sourceText = kit::Utf16View(source);
  AbsolutePath path;
  const bool absolute = !sourceText.empty() && IsSeparator(sourceText[0]);
  if (!absolute) {
    char16_t buffer[kDirectoryBufferBytes / sizeof(char16_t)] = {};
    if (!currentDirectory) {
      kit::GetFileAccessTable().GetDirectoryBounded(buffer, sizeof(buffer));
      currentDirectory = buffer;
    }
    const std::u16string_view directory = kit::Utf16View(currentDirectory);
    if (directory.empty() || !IsSeparator(directory[0])) return Fail(destination, capacity);
    if (!ApplyComponents(path, directory, false)) return Fail(destination, capacity);
  }
  if (!ApplyComponents(path, sourceText, true)) return Fail(destination, capacity);

  const std::u16string& result = path.text();
  if (!destination || result.size() + 1 > capacity) return Fail(destination, capacity);
  result.copy(destination, result.size());
  destination[result.size()] = u'\0';
  return 0;
}

}  // namespace archive
