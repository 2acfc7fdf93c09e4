/*
 * Loads property files and serves typed reads from them. Load reads the JSON with ReadJsonFile and
 * has PropertyRecord copy out the named records; Number, Text, Array and Object reach a key
 * through Value, Members and MemberOrNull, then As checks its type. Each type failure ends in
 * ThrowPropertyTypeError, which provokes the parser's own message and puts the place from Where
 * before it.
 */
#include "game/state/object_property_base.h"

#include <stdexcept>

#include "game/state/read_json_file.h"

namespace {

const picojson::value& Null() {
  // A default picojson::value is null, and as a function-local static its reference stays valid
  // for the whole program.
  static const picojson::value null;
  return null;
}

std::string Quoted(const std::string& text) { return "\"" + text + "\""; }

}  // namespace

template <typename T>
void ThrowPropertyTypeError(const picojson::value& value, const std::string& where) {
  // The parser words the error; only the place is added in front.
  std::string text = "type mismatch";
  try {
    // On a value that is not a T the parser throws its own message, which replaces the fallback
    // text.
    value.get<T>();
  } catch (const std::runtime_error& e) {
    text = e.what();
  }
  throw std::runtime_error(where.empty() ? text : where + ": " + text);
}

template void ThrowPropertyTypeError<double>(const picojson::value&, const std::string&);
template void ThrowPropertyTypeError<std::string>(const picojson::value&, const std::string&);
template void ThrowPropertyTypeError<picojson::array>(const picojson::value&, const std::string&);
template void ThrowPropertyTypeError<picojson::object>(const picojson::value&, const std::string&);

const picojson::value& MemberOrNull(const picojson::object& object, const std::string& key) {
  const auto it = object.find(key);
  return it == object.end() ? Null() : it->second;
}

PropertyRecord::PropertyRecord(const picojson::value& root,
                               const std::vector<std::string>& recordNames,
                               const std::string& source, const std::string& why) {
  for (const std::string& name : recordNames) {
    // With source a.json and why empty-file, a failing check names the place as a.json
    // (empty-file): record "Player".
    const auto check = [&](const picojson::value& value) {
      if (value.is<picojson::object>()) return;
      const std::string file = why.empty() ? source : source + " (" + why + ")";
      ThrowPropertyTypeError<picojson::object>(
          value, (file.empty() ? "" : file + ": ") + "record " + Quoted(name));
    };
    check(root);
    const picojson::value& record = MemberOrNull(root.get<picojson::object>(), name);
    check(record);
    // A name listed twice is copied twice, and recordName ends as the last name in the list.
    records[name] = record.get<picojson::object>();
    recordName = name;
  }
}

void ObjectPropertyBase::Load(const std::string& path,
                              const std::vector<std::string>& recordNames) {
  picojson::value root;
  const std::string why = ReadJsonFile(root, path);
  path_ = path;
  record_ = std::make_unique<PropertyRecord>(root, recordNames, path, why);
}

std::string ObjectPropertyBase::Where(const std::string& key, const std::string& record) const {
  // Before Load record_ is null, so an unnamed record reads as record "".
  const std::string name = record.empty() && record_ ? record_->recordName : record;
  std::string where = path_.empty() ? "" : path_ + ": ";
  where += "record " + Quoted(name);
  if (!key.empty()) where += ", key " + Quoted(key);
  return where;
}

const picojson::object& ObjectPropertyBase::Members(const std::string& record) const {
  if (record_) {
    // A record name not among those loaded falls through to the throw.
    const auto it = record_->records.find(record.empty() ? record_->recordName : record);
    if (it != record_->records.end()) return it->second;
  }
  // A record that was not loaded reads as null, which raises the object error.
  ThrowPropertyTypeError<picojson::object>(Null(), Where("", record));
}

const picojson::value& ObjectPropertyBase::Value(const std::string& key,
                                                 const std::string& record) const {
  return MemberOrNull(Members(record), key);
}

// Value returns null for a missing key, so As throws the same type error for a missing key as for
// a value of the wrong type.
double ObjectPropertyBase::Number(const std::string& key, const std::string& record) const {
  return As<double>(Value(key, record), key, record);
}

const std::string& ObjectPropertyBase::Text(const std::string& key,
                                            const std::string& record) const {
  return As<std::string>(Value(key, record), key, record);
}

const picojson::array& ObjectPropertyBase::Array(const std::string& key,
                                                 const std::string& record) const {
  return As<picojson::array>(Value(key, record), key, record);
}

const picojson::object& ObjectPropertyBase::Object(const std::string& key,
                                                   const std::string& record) const {
  return As<picojson::object>(Value(key, record), key, record);
}
