/*
 * Turns a program name or path into a checked file path, packs it with its arguments into a
 * request and hands that to the installed starter or, when none is set, to the detached Qt start.
 * Suite programs are looked up in the base directory, outside ones by path or on PATH, and text
 * files go through the outside route. A program that is not found is reported before the starter
 * is called.
 */
#include "platform/process.h"

#include <QProcess>
#include <QStandardPaths>
#include <QStringList>

#include <cstdlib>

#include "shared/paths.h"

namespace vz::platform {

namespace {
// Made on first use and returned by reference, so setProcessStarter assigns to the same object
// that the start functions test. No lock guards it.
ProcessStarter& starter() {
  static ProcessStarter s;
  return s;
}

// True means only that the program was started: it runs detached, in the base directory, and its
// exit code is not seen here.
bool realStart(const ProcessRequest& req, std::string* err) {
  QStringList args;
  for (const auto& a : req.args) args << QString::fromStdString(a);
  const QString prog = QString::fromStdString(req.program.string());
  const QString wd = QString::fromStdString(vz::baseDir().string());
  if (!QProcess::startDetached(prog, args, wd)) {
    if (err) *err = "Não foi possível iniciar o programa " + req.program.string();
    return false;
  }
  return true;
}

// The error_code overload makes a path that cannot be examined count as false instead of throwing.
bool isFileProgram(const std::filesystem::path& p) {
  std::error_code ec;
  return std::filesystem::is_regular_file(p, ec);
}
}  // namespace

void setProcessStarter(ProcessStarter s) { starter() = std::move(s); }

std::optional<std::filesystem::path> findProgram(std::string_view name) {
  if (!vz::isPlainName(name)) return std::nullopt;
  std::string bare(name);
  // Longer than four characters, so that ".exe" alone is not cut to an empty name. "Plano.EXE"
  // becomes "Plano", then "Plano" and "Plano.exe" are tried in that order.
  if (bare.size() > 4) {
    std::string tail = bare.substr(bare.size() - 4);
    for (auto& c : tail) c = char(std::tolower(static_cast<unsigned char>(c)));
    if (tail == ".exe") bare.resize(bare.size() - 4);
  }
  for (const std::string& candidate : {bare, bare + ".exe"}) {
    auto p = vz::programFile(candidate);
    if (isFileProgram(p)) return p;
  }
  return std::nullopt;
}

bool startProgram(std::string_view name, const std::vector<std::string>& args, std::string* err) {
  auto prog = findProgram(name);
  if (!prog) {
    if (err)
      *err = "Programa " + std::string(name) + " não encontrado em " + vz::baseDir().string();
    return false;
  }
  ProcessRequest req{*prog, args};
  if (starter()) return starter()(req, err);
  return realStart(req, err);
}

bool startExternalProgram(const std::string& program, const std::vector<std::string>& args, std::string* err) {
  std::filesystem::path prog(program);
  bool existe = false;
  // A name with a directory part is checked as given; a bare one is replaced by the full path
  // found on PATH. An empty name matches neither branch and is reported as "(nenhum)".
  if (prog.has_parent_path()) {
    existe = isFileProgram(prog);
  } else if (!program.empty() && vz::isPlainName(program)) {
    const QString achado = QStandardPaths::findExecutable(QString::fromStdString(program));
    existe = !achado.isEmpty();
    if (existe) prog = achado.toStdString();
  }
  if (!existe) {
    if (err) *err = "Programa " + (program.empty() ? std::string("(nenhum)") : program) + " não encontrado.";
    return false;
  }
  ProcessRequest req{prog, args};
  if (starter()) return starter()(req, err);
  return realStart(req, err);
}

bool openTextFile(const std::filesystem::path& file, std::string* err) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(file, ec)) {
    if (err) *err = "Arquivo " + file.string() + " não encontrado.";
    return false;
  }
  const char* configurado = std::getenv("VODOZERO_TEXTO");
  const std::string visor = configurado && *configurado ? configurado : kAbridorDaArea;
  if (startExternalProgram(visor, {file.string()}, err)) return true;
  // The failed start left its reason in err, which is wrapped here with advice on opening the file
  // by hand.
  if (err) *err = "Visualizador de texto: " + *err + " Abra o arquivo " + file.string() + " em um editor de texto.";
  return false;
}

}  // namespace vz::platform
