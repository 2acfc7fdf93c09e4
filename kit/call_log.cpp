/*
 * Keeps one process-wide pointer to the installed CallLog and turns logged calls into text. Trace
 * converts each TraceArg into an owned CallArg only after finding a log installed, so with none a
 * traced kit call copies no strings.
 */
#include "kit/call_log.h"

#include <cstdio>

namespace kit {

namespace {
// Not owned: nothing here deletes the log, so it must outlive its installation.
CallLog* g_log = nullptr;
}

std::string Call::ToString() const {
  std::string out = name + "(";
  for (size_t i = 0; i < args.size(); ++i) {
    if (i) out += ", ";
    if (auto* n = std::get_if<int64_t>(&args[i])) {
      out += std::to_string(*n);
    } else if (auto* d = std::get_if<double>(&args[i])) {
      char buf[64];
      // Seventeen significant digits tell any two distinct doubles apart, e.g. 0.1 prints as
      // 0.10000000000000001.
      std::snprintf(buf, sizeof buf, "%.17g", *d);
      out += buf;
    } else {
      // Texts are quoted but not escaped, so a quote inside one shows as is.
      out += "\"" + std::get<std::string>(args[i]) + "\"";
    }
  }
  return out + ")";
}

std::vector<Call> CallLog::Named(const std::string& name) const {
  std::vector<Call> out;
  for (const Call& c : calls_) {
    if (c.name == name) out.push_back(c);
  }
  return out;
}

std::string CallLog::Dump() const {
  std::string out;
  for (const Call& c : calls_) out += c.ToString() + "\n";
  return out;
}

void InstallCallLog(CallLog* log) { g_log = log; }
CallLog* InstalledCallLog() { return g_log; }

namespace detail {
CallArg TraceArg::ToCallArg() const {
  if (const auto* v = std::get_if<int64_t>(&value)) return *v;
  if (const auto* v = std::get_if<double>(&value)) return *v;
  // A null text is logged as the literal (null) instead of being copied from a null pointer.
  if (const auto* v = std::get_if<const char*>(&value)) return std::string(*v ? *v : "(null)");
  return *std::get<const std::string*>(value);
}

void Trace(const char* name, std::initializer_list<TraceArg> args) {
  if (!g_log) return;
  Call call{name, {}};
  call.args.reserve(args.size());
  for (const TraceArg& a : args) call.args.push_back(a.ToCallArg());
  g_log->Add(std::move(call));
}
}  // namespace detail

}  // namespace kit
