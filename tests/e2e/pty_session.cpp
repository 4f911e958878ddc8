// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 kstrlhop developers
#include "pty_session.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iomanip>
#include <sstream>
#include <stdexcept>
#include <thread>
#include <utility>

#include "shown_bytes.h"

extern char** environ;

namespace e2e {
namespace {

using Clock = std::chrono::steady_clock;
using support::shown_bytes;
using std::chrono::milliseconds;

// Time the launcher needs to take a lone Esc for the Esc key (it waits 50 ms for more).
constexpr milliseconds lone_esc_pause{150};
// How long the rest of the output may still be on its way once the program has ended.
constexpr milliseconds drain_limit{1000};
constexpr milliseconds poll_slice{20};

std::string utf8(char32_t c) {
  std::string out;
  const auto u = static_cast<std::uint32_t>(c);
  auto byte = [](std::uint32_t v) { return static_cast<char>(v); };
  if (u < 0x80) {
    out += byte(u);
  } else if (u < 0x800) {
    out += byte(0xC0 | (u >> 6));
    out += byte(0x80 | (u & 0x3F));
  } else if (u < 0x10000) {
    out += byte(0xE0 | (u >> 12));
    out += byte(0x80 | ((u >> 6) & 0x3F));
    out += byte(0x80 | (u & 0x3F));
  } else {
    out += byte(0xF0 | (u >> 18));
    out += byte(0x80 | ((u >> 12) & 0x3F));
    out += byte(0x80 | ((u >> 6) & 0x3F));
    out += byte(0x80 | (u & 0x3F));
  }
  return out;
}

std::string trim_right(std::string s) {
  s.erase(s.find_last_not_of(' ') + 1);
  return s;
}

std::string entry_name(std::string_view entry) { return std::string(entry.substr(0, entry.find('='))); }

bool is_comspec(std::string_view name) {
  constexpr std::string_view comspec = "COMSPEC";
  return name.size() == comspec.size() &&
         std::equal(name.begin(), name.end(), comspec.begin(),
                    [](char a, char b) { return std::toupper(static_cast<unsigned char>(a)) == b; });
}

// Entries the session sets itself, so none leaks in from the test's own environment.
// LC_ALL would override LANG; LINES and COLUMNS would override the terminal's size.
bool is_controlled(std::string_view name) {
  static const std::vector<std::string_view> names{
      "TERM", "LANG", "LC_ALL", "PATH", "LINES", "COLUMNS", "KSTRLHOP_FAKE_LOG", "KSTRLHOP_FAKE_SLEEP"};
  return is_comspec(name) || std::find(names.begin(), names.end(), name) != names.end();
}

int palette_index(const VTermColor& colour, bool is_default) {
  if (is_default) return default_colour;
  if (VTERM_COLOR_IS_INDEXED(&colour)) return colour.indexed.idx;
  return direct_colour;
}

std::vector<std::string> split(std::string_view s, char separator) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  while (true) {
    const auto end = s.find(separator, start);
    parts.emplace_back(s.substr(start, end - start));
    if (end == std::string_view::npos) return parts;
    start = end + 1;
  }
}

// The launcher writes a name from column 29, behind the echoed key.
std::string with_name(std::string prompt_and_key, std::string_view name) {
  prompt_and_key.resize(28, ' ');
  return prompt_and_key + std::string(name);
}

std::string digit(int n) { return std::to_string(n); }

std::string episode_name(int episode) {
  static const std::vector<std::string> names{"KNEE DEEP IN THE DEAD", "THE SHORES OF HELL", "INFERNO"};
  return names.at(static_cast<std::size_t>(episode - 1));
}

std::string skill_name(int skill) {
  static const std::vector<std::string> names{"I'M TOO YOUNG TO DIE", "HEY, NOT TOO ROUGH",
                                              "HURT ME PLENTY", "ULTRA-VIOLENCE", "NIGHTMARE"};
  return names.at(static_cast<std::size_t>(skill - 1));
}

std::string indented(int column, std::string_view text) {
  return std::string(static_cast<std::size_t>(column - 1), ' ') + std::string(text);
}

std::string differences(const PtySession& session, const ScreenText& expected) {
  std::ostringstream out;
  const auto actual = session.rows();
  for (std::size_t i = 0; i < expected.size() && i < actual.size(); ++i) {
    if (expected[i] != actual[i]) {
      out << "row " << i + 1 << " expected \"" << expected[i] << "\"\n"
          << "row " << i + 1 << "     seen \"" << actual[i] << "\"\n";
    }
  }
  return out.str();
}

bool is_upper_hex(std::string_view digits) {
  return std::all_of(digits.begin(), digits.end(),
                     [](char ch) { return std::isdigit(static_cast<unsigned char>(ch)) || (ch >= 'A' && ch <= 'F'); });
}

// "<message> in module KSTRLHOP at address XXXX:XXXX", X an upper-case hex digit.
bool is_failure_line(std::string_view line, std::string_view message) {
  const std::string lead = std::string(message) + " in module KSTRLHOP at address ";
  if (line.size() != lead.size() + 9 || !line.starts_with(lead)) return false;
  const auto address = line.substr(lead.size());
  return address[4] == ':' && is_upper_hex(address.substr(0, 4)) && is_upper_hex(address.substr(5));
}

// The process id the job parent tells on `fd` once it has started the program.
pid_t read_job_id(int fd) {
  std::string text;
  const auto deadline = Clock::now() + default_timeout;
  while (text.find('\n') == std::string::npos && Clock::now() < deadline) {
    pollfd ready{fd, POLLIN, 0};
    if (poll(&ready, 1, static_cast<int>(poll_slice.count())) <= 0) continue;
    char buffer[32];
    const auto n = read(fd, buffer, sizeof buffer);
    if (n == 0) break;
    if (n > 0) text.append(buffer, static_cast<std::size_t>(n));
  }
  if (text.find('\n') == std::string::npos) throw std::runtime_error("the job parent did not start the program");
  return static_cast<pid_t>(std::stol(text));
}

}  // namespace

// ---- Value types ----

std::ostream& operator<<(std::ostream& out, const Cell& cell) {
  return out << "{'" << utf8(cell.ch) << "' fg " << cell.fg << " bg " << cell.bg << "}";
}

std::ostream& operator<<(std::ostream& out, const Position& position) {
  return out << "(row " << position.row << ", col " << position.col << ")";
}

std::ostream& operator<<(std::ostream& out, const ExitStatus& status) {
  return out << (status.kind == ExitStatus::Kind::exited ? "exit status " : "killed by signal ")
             << status.value;
}

std::ostream& operator<<(std::ostream& out, const FakeCall& c) {
  out << c.program << " (" << c.args.size() << " arguments:";
  for (const auto& arg : c.args) out << " [" << arg << "]";
  return out << ")";
}

FakeCall call(std::string_view blank_separated) {
  auto words = split(blank_separated, ' ');
  FakeCall c{words.front(), {}};
  c.args.assign(words.begin() + 1, words.end());
  return c;
}

bool operator==(const TerminalSettings& a, const TerminalSettings& b) {
  const termios& x = a.value;
  const termios& y = b.value;
  return x.c_iflag == y.c_iflag && x.c_oflag == y.c_oflag && x.c_cflag == y.c_cflag &&
         x.c_lflag == y.c_lflag && x.c_line == y.c_line &&
         std::equal(std::begin(x.c_cc), std::end(x.c_cc), std::begin(y.c_cc)) &&
         cfgetispeed(&x) == cfgetispeed(&y) && cfgetospeed(&x) == cfgetospeed(&y);
}

std::ostream& operator<<(std::ostream& out, const TerminalSettings& settings) {
  const termios& t = settings.value;
  out << std::hex << "{iflag " << t.c_iflag << " oflag " << t.c_oflag << " cflag " << t.c_cflag
      << " lflag " << t.c_lflag << " cc";
  for (const auto cc : t.c_cc) out << ' ' << static_cast<unsigned>(cc);
  return out << std::dec << " speed " << cfgetispeed(&t) << '/' << cfgetospeed(&t) << "}";
}

// ---- Starting and ending the program ----

PtySession::PtySession(SessionOptions options) : size_(options.size) {
  make_work_dir(options);
  set_up_terminal(options);
  spawn(options);
}

PtySession::~PtySession() {
  // The program's whole process group: a fake still sleeping would keep the terminal open.
  if (pid_ > 0) kill(-pid_, SIGKILL);
  if (job_parent_ > 0 && !exit_) {
    kill(job_parent_, SIGKILL);
    reap(true);
  }
  if (master_ >= 0) close(master_);
  if (vt_ != nullptr) vterm_free(vt_);
  std::error_code ignored;
  std::filesystem::remove_all(dir_, ignored);
}

void PtySession::make_work_dir(const SessionOptions& options) {
  std::string pattern = (std::filesystem::temp_directory_path() / "kstrlhop-e2e-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed: " + std::string(strerror(errno)));
  dir_ = pattern;
  log_path_ = dir_ / "fake-calls.log";
  std::filesystem::create_directory(dir_ / "bin");
  for (const auto& fake : options.fakes) {
    std::filesystem::create_symlink(std::filesystem::path(KSTRLHOP_FAKES) / fake, dir_ / "bin" / fake);
  }
}

std::vector<std::string> PtySession::environment(const SessionOptions& options) const {
  std::vector<std::string> env;
  for (char** entry = environ; *entry != nullptr; ++entry) {
    if (!is_controlled(entry_name(*entry))) env.emplace_back(*entry);
  }
  const char* path = std::getenv("PATH");
  env.push_back("TERM=xterm-256color");
  env.push_back("LANG=C.UTF-8");
  env.push_back("PATH=" + (dir_ / "bin").string() + ":" + (path != nullptr ? path : "/usr/bin:/bin"));
  env.push_back("KSTRLHOP_FAKE_LOG=" + log_path_.string());
  const auto set = [&env](const std::string& name, const std::string& value) {
    std::erase_if(env, [&name](const std::string& entry) { return entry_name(entry) == name; });
    env.push_back(name + "=" + value);
  };
  for (const auto& [name, value] : options.env) set(name, value);
  if (!options.faults.empty()) {
    for (const auto& [name, value] : options.faults) set(name, value);
    set("LD_PRELOAD", KSTRLHOP_FAULTS_LIBRARY);
    // AddressSanitizer wants to come first; the stand-in comes before it.
    const char* asan = std::getenv("ASAN_OPTIONS");
    set("ASAN_OPTIONS", std::string(asan != nullptr ? asan : "") + ":verify_asan_link_order=0");
  }
  for (const std::string& name : options.unset) {
    std::erase_if(env, [&name](const std::string& entry) { return entry_name(entry) == name; });
  }
  return env;
}

void PtySession::set_up_terminal(const SessionOptions& options) {
  vt_ = vterm_new(size_.rows, size_.cols);
  vterm_set_utf8(vt_, 1);
  vterm_output_set_callback(vt_, &PtySession::on_output, this);
  screen_ = vterm_obtain_screen(vt_);
  callbacks_.bell = &PtySession::on_bell;
  callbacks_.settermprop = &PtySession::on_settermprop;
  if (options.scrollback) {
    callbacks_.sb_pushline = &PtySession::on_push_line;
    callbacks_.sb_popline = &PtySession::on_pop_line;
  }
  vterm_screen_set_callbacks(screen_, &callbacks_, this);
  vterm_screen_reset(screen_, 1);
  show(options.terminal_state);
}

void PtySession::spawn(const SessionOptions& options) {
  // The child tells the program's process id on this pipe.
  int report[2];
  if (pipe2(report, O_CLOEXEC) != 0) throw std::runtime_error("pipe2 failed");
  // Everything the child needs is built before the fork.
  std::vector<std::string> arg_strings{KSTRLHOP_JOB_PARENT, std::to_string(report[1]), options.program.string()};
  arg_strings.insert(arg_strings.end(), options.args.begin(), options.args.end());
  const auto env_strings = environment(options);
  std::vector<char*> argv;
  for (const auto& a : arg_strings) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  std::vector<char*> envp;
  for (const auto& e : env_strings) envp.push_back(const_cast<char*>(e.c_str()));
  envp.push_back(nullptr);
  const std::string dir = dir_.string();

  // The child waits for a go-ahead so the settings can be read before it changes them.
  int go[2];
  if (pipe2(go, O_CLOEXEC) != 0) throw std::runtime_error("pipe2 failed");
  const ScreenSize told = options.reported_size.value_or(size_);
  winsize ws{};
  ws.ws_row = static_cast<unsigned short>(told.rows);
  ws.ws_col = static_cast<unsigned short>(told.cols);
  job_parent_ = forkpty(&master_, nullptr, nullptr, &ws);
  if (job_parent_ < 0) throw std::runtime_error("forkpty failed: " + std::string(strerror(errno)));
  if (job_parent_ == 0) {
    close(go[1]);
    char byte = 0;
    while (read(go[0], &byte, 1) < 0 && errno == EINTR) {
    }
    fcntl(report[1], F_SETFD, 0);
    if (chdir(dir.c_str()) == 0) execve(argv[0], argv.data(), envp.data());
    static const char message[] = "PtySession: cannot start the program\n";
    [[maybe_unused]] auto written = write(STDERR_FILENO, message, sizeof message - 1);
    _exit(127);
  }
  close(go[0]);
  close(report[1]);
  tcgetattr(master_, &at_spawn_.value);
  fcntl(master_, F_SETFL, fcntl(master_, F_GETFL) | O_NONBLOCK);
  [[maybe_unused]] auto written = write(go[1], "g", 1);
  close(go[1]);
  pid_ = read_job_id(report[0]);
  close(report[0]);
}

void PtySession::reap(bool block) {
  if (exit_ || job_parent_ <= 0) return;
  int status = 0;
  pid_t got = 0;
  do {
    got = waitpid(job_parent_, &status, block ? 0 : WNOHANG);
  } while (got < 0 && errno == EINTR);
  if (got != job_parent_) return;
  if (WIFEXITED(status)) exit_ = ExitStatus::exited_with(WEXITSTATUS(status));
  if (WIFSIGNALED(status)) exit_ = ExitStatus{ExitStatus::Kind::signalled, WTERMSIG(status)};
}

// ---- Talking to the program ----

void PtySession::send(std::string_view bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const auto n = write(master_, bytes.data() + done, bytes.size() - done);
    if (n > 0) {
      done += static_cast<std::size_t>(n);
    } else if (n < 0 && errno == EAGAIN) {
      pump_once(poll_slice);
    } else if (!(n < 0 && errno == EINTR)) {
      ADD_FAILURE() << "cannot type " << shown_bytes(bytes) << ": " << strerror(errno);
      return;
    }
  }
  if (bytes == keys::esc) pump(lone_esc_pause);
}

void PtySession::pump(milliseconds duration) {
  const auto deadline = Clock::now() + duration;
  for (auto now = Clock::now(); now < deadline; now = Clock::now()) {
    pump_once(std::min(poll_slice, std::chrono::duration_cast<milliseconds>(deadline - now)));
  }
}

// Waits up to max_wait for output and takes in all of it; true if any came.
bool PtySession::pump_once(milliseconds max_wait) {
  if (master_closed_by_peer_) {
    std::this_thread::sleep_for(max_wait);  // nothing more can come; only time passes
    return false;
  }
  pollfd fd{master_, POLLIN, 0};
  if (poll(&fd, 1, static_cast<int>(max_wait.count())) <= 0) return false;
  return read_available();
}

bool PtySession::read_available() {
  bool any = false;
  char buffer[4096];
  while (true) {
    const auto n = read(master_, buffer, sizeof buffer);
    if (n > 0) {
      output_.append(buffer, static_cast<std::size_t>(n));
      vterm_input_write(vt_, buffer, static_cast<std::size_t>(n));
      flush_replies();
      any = true;
    } else if (n < 0 && errno == EINTR) {
      continue;
    } else {
      // EIO (or 0): no process holds the terminal open any more.
      if (!(n < 0 && errno == EAGAIN)) master_closed_by_peer_ = true;
      return any;
    }
  }
}

void PtySession::flush_replies() {
  std::size_t done = 0;
  while (done < replies_.size() && !master_closed_by_peer_) {
    const auto n = write(master_, replies_.data() + done, replies_.size() - done);
    if (n > 0) {
      done += static_cast<std::size_t>(n);
    } else if (n < 0 && errno == EAGAIN) {
      pollfd fd{master_, POLLOUT, 0};
      poll(&fd, 1, static_cast<int>(poll_slice.count()));
    } else if (!(n < 0 && errno == EINTR)) {
      break;
    }
  }
  replies_.clear();
}

bool PtySession::wait_for(std::string_view what, const std::function<bool()>& done, milliseconds timeout) {
  const auto deadline = Clock::now() + timeout;
  while (!done()) {
    const auto now = Clock::now();
    if (now >= deadline) {
      ADD_FAILURE() << "timed out after " << timeout.count() << " ms waiting for " << what << "\n"
                    << screen_dump();
      return false;
    }
    pump_once(std::min(poll_slice, std::chrono::duration_cast<milliseconds>(deadline - now)));
  }
  return true;
}

bool PtySession::wait_for_row(int r, std::string_view text, milliseconds timeout) {
  std::ostringstream what;
  what << "row " << r << " to read \"" << text << "\"";
  return wait_for(what.str(), [&] { return row(r) == text; }, timeout);
}

std::optional<ExitStatus> PtySession::wait_exit(milliseconds timeout) {
  const auto deadline = Clock::now() + timeout;
  for (reap(false); !exit_; reap(false)) {
    if (Clock::now() >= deadline) {
      ADD_FAILURE() << "the program still runs after " << timeout.count() << " ms\n" << screen_dump();
      return std::nullopt;
    }
    pump_once(poll_slice);
  }
  // The terminal hands on output a little later than the program wrote it.
  const auto drain_deadline = Clock::now() + drain_limit;
  while (!master_closed_by_peer_ && Clock::now() < drain_deadline) pump_once(poll_slice);
  return exit_;
}

// ---- libvterm callbacks ----

int PtySession::on_bell(void* user) {
  ++static_cast<PtySession*>(user)->bells_;
  return 1;
}

int PtySession::on_push_line(int cols, const VTermScreenCell* cells, void* user) {
  static_cast<PtySession*>(user)->scrolled_off_.emplace_back(cells, cells + cols);
  return 1;
}

// A row the window grows by is filled from the scrollback, latest first.
int PtySession::on_pop_line(int cols, VTermScreenCell* cells, void* user) {
  auto& scrolled_off = static_cast<PtySession*>(user)->scrolled_off_;
  if (scrolled_off.empty()) return 0;
  const auto& line = scrolled_off.back();
  for (int c = 0; c < cols; ++c) {
    if (static_cast<std::size_t>(c) < line.size()) {
      cells[c] = line[static_cast<std::size_t>(c)];
    } else {
      cells[c] = VTermScreenCell{};
      cells[c].width = 1;
    }
  }
  scrolled_off.pop_back();
  return 1;
}

int PtySession::on_settermprop(VTermProp prop, VTermValue* value, void* user) {
  auto* session = static_cast<PtySession*>(user);
  if (prop == VTERM_PROP_CURSORVISIBLE) session->cursor_visible_ = value->boolean != 0;
  if (prop == VTERM_PROP_MOUSE) session->mouse_reports_ = value->number != VTERM_PROP_MOUSE_NONE;
  return 1;
}

// libvterm's answers (e.g. to the cursor position request) go back as if the terminal typed them.
void PtySession::on_output(const char* bytes, size_t len, void* user) {
  static_cast<PtySession*>(user)->replies_.append(bytes, len);
}

// ---- Reading the screen ----

std::string PtySession::row(int r) const {
  std::string text;
  for (int c = 0; c < size_.cols; ++c) {
    VTermScreenCell cell{};
    vterm_screen_get_cell(screen_, VTermPos{r - 1, c}, &cell);
    if (cell.chars[0] == 0) {
      text += ' ';
      continue;
    }
    if (cell.chars[0] == static_cast<std::uint32_t>(-1)) continue;  // right half of a wide character
    for (int i = 0; i < VTERM_MAX_CHARS_PER_CELL && cell.chars[i] != 0; ++i) text += utf8(cell.chars[i]);
  }
  return trim_right(text);
}

std::vector<std::string> PtySession::rows() const {
  std::vector<std::string> all;
  for (int r = 1; r <= size_.rows; ++r) all.push_back(row(r));
  return all;
}

Cell PtySession::cell(int r, int c) const {
  VTermScreenCell raw{};
  if (vterm_screen_get_cell(screen_, VTermPos{r - 1, c - 1}, &raw) == 0) {
    ADD_FAILURE() << "no cell at row " << r << " col " << c;
    return {};
  }
  return Cell{raw.chars[0] == 0 ? U' ' : static_cast<char32_t>(raw.chars[0]),
              palette_index(raw.fg, VTERM_COLOR_IS_DEFAULT_FG(&raw.fg)),
              palette_index(raw.bg, VTERM_COLOR_IS_DEFAULT_BG(&raw.bg))};
}

CellLook PtySession::look(int r, int c) const {
  VTermScreenCell raw{};
  if (vterm_screen_get_cell(screen_, VTermPos{r - 1, c - 1}, &raw) == 0) {
    ADD_FAILURE() << "no cell at row " << r << " col " << c;
    return {};
  }
  return CellLook{raw.attrs.bold != 0, raw.attrs.reverse != 0};
}

std::ostream& operator<<(std::ostream& out, const CellLook& look) {
  return out << (look.bold ? "bold" : "not bold") << ", " << (look.reverse ? "reverse" : "not reverse");
}

std::vector<Cell> PtySession::cells() const {
  std::vector<Cell> all;
  for (int r = 1; r <= size_.rows; ++r) {
    for (int c = 1; c <= size_.cols; ++c) all.push_back(cell(r, c));
  }
  return all;
}

Position PtySession::cursor() const {
  VTermPos pos{};
  vterm_state_get_cursorpos(vterm_obtain_state(vt_), &pos);
  return {pos.row + 1, pos.col + 1};
}

void PtySession::hang_up() {
  if (master_ >= 0) close(master_);
  master_ = -1;
  master_closed_by_peer_ = true;
}

void PtySession::resize(ScreenSize size) {
  winsize ws{};
  ws.ws_row = static_cast<unsigned short>(size.rows);
  ws.ws_col = static_cast<unsigned short>(size.cols);
  if (ioctl(master_, TIOCSWINSZ, &ws) != 0) ADD_FAILURE() << "TIOCSWINSZ failed: " << strerror(errno);
  vterm_set_size(vt_, size.rows, size.cols);
  size_ = size;
}

std::pair<std::uint32_t, std::uint32_t> PtySession::cell_rgb(int r, int c) const {
  VTermScreenCell raw{};
  vterm_screen_get_cell(screen_, VTermPos{r - 1, c - 1}, &raw);
  const auto rgb = [this](VTermColor colour) {
    vterm_screen_convert_color_to_rgb(screen_, &colour);
    return (std::uint32_t{colour.rgb.red} << 16) | (std::uint32_t{colour.rgb.green} << 8) | colour.rgb.blue;
  };
  return {rgb(raw.fg), rgb(raw.bg)};
}

std::optional<bool> PtySession::dec_mode(int mode) {
  flush_replies();
  const std::string question = "\x1b[?" + std::to_string(mode) + "$p";
  vterm_input_write(vt_, question.data(), question.size());
  const std::string answer = std::exchange(replies_, {});
  const std::string lead = "\x1b[?" + std::to_string(mode) + ";";
  if (!answer.starts_with(lead) || !answer.ends_with("$y")) {
    ADD_FAILURE() << "no answer about mode " << mode << ": " << shown_bytes(answer);
    return std::nullopt;
  }
  const char value = answer[lead.size()];
  if (value == '1' || value == '3') return true;
  if (value == '2' || value == '4') return false;
  return std::nullopt;
}

void PtySession::show(std::string_view bytes) {
  vterm_input_write(vt_, bytes.data(), bytes.size());
  flush_replies();
}

void PtySession::click(int r, int c) {
  // libvterm reports whatever it is told; a terminal reports only in a mouse mode.
  if (!mouse_reports_) return;
  vterm_mouse_move(vt_, r - 1, c - 1, VTERM_MOD_NONE);
  vterm_mouse_button(vt_, 1, true, VTERM_MOD_NONE);
  vterm_mouse_button(vt_, 1, false, VTERM_MOD_NONE);
  flush_replies();
}

void PtySession::set_termios(const TerminalSettings& settings) {
  if (tcsetattr(master_, TCSANOW, &settings.value) != 0) ADD_FAILURE() << "tcsetattr failed: " << strerror(errno);
}

TerminalSettings PtySession::termios_now() const {
  TerminalSettings now;
  if (tcgetattr(master_, &now.value) != 0) ADD_FAILURE() << "tcgetattr failed: " << strerror(errno);
  return now;
}

std::vector<std::string> PtySession::fake_log() const {
  std::vector<std::string> lines;
  std::ifstream in(log_path_);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// The fakes log their name and arguments separated by '|'.
std::vector<FakeCall> PtySession::fake_calls() const {
  std::vector<FakeCall> calls;
  for (const auto& line : fake_log()) {
    auto words = split(line, '|');
    calls.push_back(FakeCall{words.front(), {words.begin() + 1, words.end()}});
  }
  return calls;
}

std::string PtySession::screen_dump() const {
  std::ostringstream out;
  out << "screen " << size_.cols << "x" << size_.rows << ", cursor " << cursor()
      << (cursor_visible_ ? " shown" : " hidden") << ", bells " << bells_;
  if (exit_) out << ", " << *exit_;
  out << "\n";
  for (int r = 1; r <= size_.rows; ++r) out << std::setw(2) << r << "|" << row(r) << "\n";
  out << "fake log:\n";
  for (const auto& line : fake_log()) out << "  " << line << "\n";
  return out.str();
}

// ---- The launcher's screens ----

std::string field_text(std::string_view prompt, std::string_view typed) {
  return trim_right(std::string(prompt) + std::string(typed));
}

ScreenText title_screen(int rows) {
  ScreenText screen(static_cast<std::size_t>(rows));
  screen[0] = indented(28, "Kestrelhopperdeluxe v1.2");
  screen[1] = "Program by: Zylfen software";
  screen[3] = "[F1]..Play DOOM from start      [F10]..Return to DOS";
  screen[4] = text::demo_question;
  return screen;
}

bool screen_reads(const PtySession& session, const ScreenText& expected) {
  return session.rows() == expected;
}

bool wait_for_title(PtySession& session) {
  const auto title = title_screen(session.size().rows);
  return session.wait_for("a fresh title screen", [&] { return screen_reads(session, title); });
}

bool walk(PtySession& session, ScreenText& expected, const std::vector<Step>& steps) {
  for (std::size_t i = 0; i < steps.size(); ++i) {
    const Step& step = steps[i];
    for (const auto& [r, text] : step.rows) expected.at(static_cast<std::size_t>(r - 1)) = text;
    session.send(step.keys);
    std::ostringstream what;
    what << "the screen after step " << i + 1 << " (keys \"" << shown_bytes(step.keys) << "\")";
    const bool reached = session.wait_for(what.str(), [&] {
      return screen_reads(session, expected) &&
             (!step.cursor_visible || session.cursor_visible() == *step.cursor_visible) &&
             (!step.cursor || session.cursor() == *step.cursor);
    });
    if (!reached) {
      ADD_FAILURE() << differences(session, expected)
                    << (step.cursor_visible ? (*step.cursor_visible ? "cursor should show\n" : "cursor should hide\n")
                                            : "")
                    << (step.cursor ? "cursor should be at row " + std::to_string(step.cursor->row) + " col " +
                                          std::to_string(step.cursor->col) + "\n"
                                    : "");
      return false;
    }
  }
  return true;
}

Step answer_no_to_demo(std::string key) {
  return {std::move(key),
          {{5, std::string(text::demo_question) + "NO"}, {6, std::string(text::episode_prompt)}},
          false,
          std::nullopt};
}

Step answer_yes_to_demo(std::string key) {
  return {std::move(key),
          {{5, std::string(text::demo_question) + "YES"},
           {6, "DEMO1.LMP"},
           {7, "DEMO2.LMP"},
           {8, field_text(text::filename_prompt, "")}},
          true,
          Position{8, static_cast<int>(text::filename_prompt.size()) + 1}};
}

Step pick_episode(int episode) {
  return {digit(episode),
          {{6, with_name(std::string(text::episode_prompt) + digit(episode), episode_name(episode))},
           {7, std::string(text::level_prompt)}},
          false,
          std::nullopt};
}

Step pick_level(int level, std::string_view level_name) {
  return {digit(level),
          {{7, with_name(std::string(text::level_prompt) + digit(level), level_name)},
           {8, std::string(text::skill_prompt)}},
          false,
          std::nullopt};
}

Step pick_skill(int skill) {
  return {digit(skill),
          {{8, with_name(std::string(text::skill_prompt) + digit(skill), skill_name(skill))},
           {9, std::string(text::record_question)},
           {10, std::string(text::record_hint)},
           {11, field_text(text::demo_name_prompt, "")}},
          true,
          Position{11, static_cast<int>(text::demo_name_prompt.size()) + 1}};
}

Step enter_demo_name(std::string_view name) {
  return {std::string(name) + "\r",
          {{11, field_text(text::demo_name_prompt, name)}, {12, std::string(text::serial_question)}},
          false,
          std::nullopt};
}

Step answer_serial(bool yes) {
  if (yes) {
    return {"y",
            {{12, std::string(text::serial_question) + "YES"}, {13, std::string(text::com_prompt)}},
            false,
            std::nullopt};
  }
  return {"n",
          {{12, std::string(text::serial_question) + "NO"}, {13, ""}, {14, std::string(text::confirmation)}},
          false,
          Position{15, 1}};
}

Step pick_com_port(int port) {
  return {digit(port),
          {{13, std::string(text::com_prompt) + digit(port)}, {14, std::string(text::deathmatch_prompt)}},
          false,
          std::nullopt};
}

Step answer_deathmatch(bool yes) {
  return {yes ? "y" : "n",
          {{14, std::string(text::deathmatch_prompt) + (yes ? "DEATHMATCH" : "NO")},
           {15, ""},
           {16, std::string(text::confirmation)}},
          false,
          Position{17, 1}};
}

Step enter_filename(std::string_view name, int field_row) {
  return {std::string(name) + "\r",
          {{field_row, field_text(text::filename_prompt, name)},
           {field_row + 1, ""},
           {field_row + 2, std::string(text::confirmation)}},
          false,
          Position{field_row + 3, 1}};
}

// ---- The launcher's outcomes ----

void press_and_expect_run(PtySession& session, std::string_view key, const std::vector<FakeCall>& runs) {
  auto expected = session.fake_calls();
  expected.insert(expected.end(), runs.begin(), runs.end());
  session.send(key);
  session.wait_for("the command to run", [&] { return session.fake_calls().size() >= expected.size(); });
  wait_for_title(session);
  EXPECT_EQ(session.fake_calls(), expected);
}

void press_and_expect_plain_doom(PtySession& session, std::string_view key) {
  press_and_expect_run(session, key, {call("doom")});
}

void press_and_expect_farewell(PtySession& session, std::string_view key) {
  const int bells_before = session.bells();
  const auto calls_before = session.fake_calls();
  session.send(key);
  EXPECT_EQ(session.wait_exit(), ExitStatus::exited_with(0));
  ScreenText farewell(static_cast<std::size_t>(session.size().rows));
  farewell[11] = indented(22, "ZYLFEN SOFTWARE: Orlavik Q7ZXV");
  farewell[12] = indented(22, "SEE YOU LATER FELLOW DOOMERS!!");
  EXPECT_TRUE(screen_reads(session, farewell)) << differences(session, farewell);
  EXPECT_EQ(session.bells(), bells_before + 1);
  EXPECT_EQ(session.fake_calls(), calls_before);
  expect_terminal_as_found(session);
}

void expect_terminal_as_found(PtySession& session) {
  EXPECT_EQ(session.termios_now(), session.termios_at_spawn());
  EXPECT_TRUE(session.cursor_visible());
  const int last = session.size().rows;
  session.show("\x1b[" + std::to_string(last) + ";1H$ \n");
  EXPECT_EQ(session.row(last - 1), "$") << "the shell's line did not scroll the whole screen\n" << session.screen_dump();
  EXPECT_EQ(session.cell(last - 1, 1), (Cell{U'$', default_colour, default_colour}));
}

void expect_failure_report(PtySession& session, std::string_view message) {
  const auto reads_report = [&] {
    auto rows = session.rows();
    if (!is_failure_line(rows[1], message)) return false;
    rows[1].clear();
    ScreenText rest(rows.size());
    rest[3] = text::hit_any_key;
    return rows == rest;
  };
  session.wait_for("the failure report on a cleared screen (row 2) and \"Hit any key...\" (row 4)", reads_report);
}

void press_any_key_and_expect_exit(PtySession& session, int status) {
  // After "Hit any key..." comes a short pause, then keys typed so far are
  // dropped (a key still held must not answer it), then the wait: the
  // answer comes after the pause. A key typed during it is dropped, which
  // KeysTypedDuringThePauseAreDropped shows.
  session.pump(std::chrono::milliseconds(400));
  session.send("x");
  EXPECT_EQ(session.wait_exit(), ExitStatus::exited_with(status));
  EXPECT_EQ(session.termios_now(), session.termios_at_spawn());
}

}  // namespace e2e
