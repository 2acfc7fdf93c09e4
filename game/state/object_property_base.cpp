#include "game/state/object_property_base.h"

#include "game/state/read_json_file.h"

namespace {
const picojson::value& Null() {
  static const picojson::value null;
  return null;
}
}  // namespace

const picojson::value& MemberOrNull(const picojson::object& object, const std::string& key) {
  const auto it = object.find(key);
  return it == object.end() ? Null() : it->second;
}

PropertyRecord::PropertyRecord(const picojson::value& root,
                               const std::vector<std::string>& recordNames) {
  for (const std::string& name : recordNames) {
    const picojson::object& members = root.get<picojson::object>();
    records[name] = MemberOrNull(members, name).get<picojson::object>();
    recordName = name;
  }
}

void ObjectPropertyBase::Load(const std::string& path,
                              const std::vector<std::string>& recordNames) {
  picojson::value root;
  ReadJsonFile(root, path);
  record_ = std::make_unique<PropertyRecord>(root, recordNames);
}

const picojson::object& ObjectPropertyBase::Members(const std::string& record) const {
  if (record_) {
    const auto it = record_->records.find(record.empty() ? record_->recordName : record);
    if (it != record_->records.end()) return it->second;
  }
  // A record that was not loaded reads as null, which raises the object error.
  return Null().get<picojson::object>();
}

const picojson::value& ObjectPropertyBase::Value(const std::string& key,
                                                 const std::string& record) const {
  return MemberOrNull(Members(record), key);
}

double ObjectPropertyBase::Number(const std::string& key, const std::string& record) const {
  return Value(key, record).get<double>();
}

const std::string& ObjectPropertyBase::Text(const std::string& key,
                                            const std::string& record) const {
  return Value(key, record).get<std::string>();
}

const picojson::array& ObjectPropertyBase::Array(const std::string& key,
                                                 const std::string& record) const {
  return Value(key, record).get<picojson::array>();
}

const picojson::object& ObjectPropertyBase::Object(const std::string& key,
                                                   const std::string& record) const {
  return Value(key, record).get<picojson::object>();
}
