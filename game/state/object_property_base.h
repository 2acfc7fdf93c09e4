// Named tables of tuning values read from the JSON property files. A file's
// root is an object whose members are records; each record is an object of
// keys. A property object keeps copies of the records it was loaded with.
//
// Typed access: a key that a record lacks reads as JSON null, and a value of
// the wrong type throws std::runtime_error whose text says where the value was
// read and ends with the parser's own text, for example
//   data/property/player_data.json: record "Player", key "Speed": "type
//   mismatch! call is<type>() before get<type>()" && is<double>()
// (one line). Nothing in the game catches it: the program stops with that
// text.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include <picojson.h>

// Throws the parser's type error for reading `value` as T, its text preceded
// by `where` and ": ". Only for a value that is not a T.
template <typename T>
[[noreturn]] void ThrowPropertyTypeError(const picojson::value& value, const std::string& where);

class PropertyRecord {
 public:
  // Copies each named record out of `root`, in order. The root must be an
  // object and each named member an object (a missing one counts as null),
  // else the object type error is thrown, its text naming `source` (the
  // file's path), then `why` in brackets when that is not empty (why the
  // file gave no object), then the record.
  PropertyRecord(const picojson::value& root, const std::vector<std::string>& recordNames,
                 const std::string& source = "", const std::string& why = "");

  // The name of the last record loaded: the record used when none is named.
  std::string recordName;
  std::map<std::string, picojson::object> records;
};

class ObjectPropertyBase {
 public:
  ObjectPropertyBase() = default;
  ObjectPropertyBase(const ObjectPropertyBase&) = delete;
  ObjectPropertyBase& operator=(const ObjectPropertyBase&) = delete;
  virtual ~ObjectPropertyBase() = default;

  // Reads the file and replaces the kept records with the named ones.
  void Load(const std::string& path, const std::vector<std::string>& recordNames);

  // The value at `key` in the named record ("" = the last record loaded);
  // JSON null when the record lacks the key. A record that was not loaded
  // throws the object type error.
  const picojson::value& Value(const std::string& key, const std::string& record = "") const;
  double Number(const std::string& key, const std::string& record = "") const;
  const std::string& Text(const std::string& key, const std::string& record = "") const;
  const picojson::array& Array(const std::string& key, const std::string& record = "") const;
  const picojson::object& Object(const std::string& key, const std::string& record = "") const;

  // The kept records; null before Load.
  const PropertyRecord* Record() const { return record_.get(); }

 protected:
  // `value`, read at `key` of the record ("" = the last one loaded), as T;
  // a value of another type throws the type error naming the file, the
  // record and the key. The place is only put into words on failure.
  template <typename T>
  const T& As(const picojson::value& value, const std::string& key,
              const std::string& record = "") const {
    if (!value.is<T>()) ThrowPropertyTypeError<T>(value, Where(key, record));
    return value.get<T>();
  }
  // Where a key of a record was read, for error texts.
  std::string Where(const std::string& key, const std::string& record = "") const;

 private:
  const picojson::object& Members(const std::string& record) const;

  std::string path_;
  std::unique_ptr<PropertyRecord> record_;
};


// A member of a JSON object; JSON null when the object lacks it.
const picojson::value& MemberOrNull(const picojson::object& object, const std::string& key);
