// A log of kit calls with their exact arguments, for tests: ints as ints,
// doubles compared bit for bit, texts as bytes. Nothing is recorded unless a
// log is installed.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <variant>
#include <vector>

namespace kit {

using CallArg = std::variant<int64_t, double, std::string>;

struct Call {
  std::string name;
  std::vector<CallArg> args;

  // "Name(1, 2.5, "text")" with doubles printed to 17 significant digits.
  std::string ToString() const;
  bool operator==(const Call&) const = default;
};

class CallLog {
 public:
  void Add(Call call) { calls_.push_back(std::move(call)); }
  const std::vector<Call>& Calls() const { return calls_; }
  void Clear() { calls_.clear(); }
  // The calls with this name, in order.
  std::vector<Call> Named(const std::string& name) const;
  // Every call as ToString(), one per line.
  std::string Dump() const;

 private:
  std::vector<Call> calls_;
};

// Installs the log that every kit call is appended to (nullptr: none).
void InstallCallLog(CallLog* log);
CallLog* InstalledCallLog();

namespace detail {
// One argument of a traced call. A text is held by pointer and copied only
// when a log is installed, so that tracing costs no allocation otherwise
// (the pointers stay valid for the whole Trace call).
struct TraceArg {
  std::variant<int64_t, double, const char*, const std::string*> value;
  TraceArg(int v) : value(int64_t{v}) {}
  TraceArg(unsigned v) : value(int64_t{v}) {}
  TraceArg(long v) : value(int64_t{v}) {}
  TraceArg(long long v) : value(int64_t{v}) {}
  TraceArg(unsigned long v) : value(static_cast<int64_t>(v)) {}
  TraceArg(double v) : value(v) {}
  TraceArg(const char* v) : value(v) {}
  TraceArg(const std::string& v) : value(&v) {}
  CallArg ToCallArg() const;
};
void Trace(const char* name, std::initializer_list<TraceArg> args);
}  // namespace detail

}  // namespace kit
