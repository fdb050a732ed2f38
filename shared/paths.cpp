#include "shared/paths.h"

#include <atomic>
#include <cstdlib>
#include <string>
#include <system_error>
#include <unordered_map>
#include <unordered_set>

namespace vz {

namespace {

char lowerAscii(char c) { return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c; }

bool equalNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (lowerAscii(a[i]) != lowerAscii(b[i])) return false;
  return true;
}

std::string lowerName(std::string_view s) {
  std::string r(s);
  for (char& c : r) c = lowerAscii(c);
  return r;
}

std::atomic<long> listings{0};

// The listings of one scope: folder -> (name in lower case -> name on disk,
// the first entry in listing order).
using Listing = std::unordered_map<std::string, std::string>;
struct ScopeCache {
  std::unordered_map<std::string, Listing> listings;
  // Paths found under their exact name in this scope: an operation that
  // names the same folders and files hundreds of times asks the disk once
  // (a name found there and removed meanwhile would resolve as spelled all
  // the same).
  std::unordered_set<std::string> exact;
};
thread_local ScopeCache* scopeListings = nullptr;

bool existsNoFollow(const fs::path& p) {
  std::error_code ec;
  return fs::exists(fs::symlink_status(p, ec));
}

// One component: exact name when it exists, else the first entry that
// matches without regard to case, else the name as given.
fs::path matchComponent(const fs::path& dir, std::string_view part) {
  std::error_code ec;
  fs::path exact = dir / fs::path(std::string(part));
  if (scopeListings && scopeListings->exact.count(exact.native())) return exact;
  if (scopeListings) {
    // The folder already listed in this scope, with no name in another case:
    // the name as spelled is the answer whether it exists or not, so it is
    // not looked up (thousands of new names in one folder).
    auto found = scopeListings->listings.find(dir.string());
    if (found != scopeListings->listings.end()) {
      auto& listing = found->second;
      const std::string key = lowerName(part);
      auto e = listing.find(key);
      if (e == listing.end() || e->second == part) {
        listing[key] = std::string(part);
        return exact;
      }
    }
  }
  if (existsNoFollow(exact)) {
    if (scopeListings) scopeListings->exact.insert(exact.native());
    return exact;
  }
  if (scopeListings) {
    auto found = scopeListings->listings.find(dir.string());
    if (found == scopeListings->listings.end()) {
      fs::directory_iterator it(dir, ec), end;
      if (ec) return exact;  // no folder (yet): nothing to keep
      ++listings;
      Listing l;
      for (; it != end; it.increment(ec)) {
        if (ec) break;
        const std::string name = it->path().filename().string();
        l.emplace(lowerName(name), name);
      }
      found = scopeListings->listings.emplace(dir.string(), std::move(l)).first;
    }
    const std::string key = lowerName(part);
    auto e = found->second.find(key);
    if (e != found->second.end() && e->second != part) {
      fs::path onDisk = dir / fs::path(e->second);
      if (existsNoFollow(onDisk)) return onDisk;
    }
    // Not there (or gone): the caller is likely to create it as spelled.
    found->second[key] = std::string(part);
    return exact;
  }
  fs::directory_iterator it(dir, ec), end;
  if (ec) return exact;
  ++listings;
  for (; it != end; it.increment(ec)) {
    if (ec) break;
    const std::string name = it->path().filename().string();
    if (equalNoCase(name, part)) return it->path();
  }
  return exact;
}

}  // namespace

ListingScope::ListingScope() : outer_(scopeListings == nullptr) {
  if (outer_) scopeListings = new ScopeCache();
}

ListingScope::~ListingScope() {
  if (!outer_) return;
  delete scopeListings;
  scopeListings = nullptr;
}

long folderListings() { return listings.load(); }

fs::path baseDir() {
  if (const char* v = std::getenv("VODOZERO_DIR"); v && *v) return fs::path(v);
  if (const char* h = std::getenv("HOME"); h && *h) return fs::path(h) / "vodozero.v10";
  return fs::path("vodozero.v10");
}

fs::path resolve(const fs::path& root, std::initializer_list<std::string_view> parts) {
  fs::path p = root;
  for (std::string_view part : parts) p = matchComponent(p, part);
  return p;
}

fs::path resolveIn(const fs::path& folder, std::string_view name) { return matchComponent(folder, name); }

fs::path tabelasFile(std::string_view name) { return resolve(baseDir(), {"tabelas", name}); }
fs::path obraDir(std::string_view obra) { return resolve(baseDir(), {"obras", obra}); }
fs::path obraFile(std::string_view obra, std::string_view name) {
  return resolve(baseDir(), {"obras", obra, name});
}
fs::path projetoFile(std::string_view obra, std::string_view name) {
  return resolve(baseDir(), {"obras", obra, "projeto", name});
}
fs::path dxfsDir(std::string_view obra) { return resolve(baseDir(), {"obras", obra, "dxfs"}); }
fs::path desenhosFile(std::string_view obra, std::string_view name) {
  return resolve(baseDir(), {"obras", obra, "Desenhos", name});
}
fs::path programFile(std::string_view name) { return resolve(baseDir(), {name}); }

bool isPlainName(std::string_view name) {
  if (name.empty() || name == "." || name == "..") return false;
  for (char c : name)
    if (c == '/' || c == '\\' || c == '\0') return false;
  return true;
}

bool isSafeProjectCode(std::string_view code) {
  if (code.empty() || code.size() > kMaxProjectCode) return false;
  if (code.find("..") != std::string_view::npos) return false;
  // "." alone names the folder of every project, not one of them.
  if (code == ".") return false;
  for (unsigned char c : code) {
    if (c < 0x20 || c == 0x7f) return false;
    if (c == '/' || c == '\\' || c == ':') return false;
  }
  return true;
}

}  // namespace vz
