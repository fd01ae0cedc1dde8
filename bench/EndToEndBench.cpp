#include "bench/BareRegistry.h"
#include "bench/Measurements.h"

#include <commctrl.h>

#include <cstdio>
#include <stdexcept>

namespace bench {
namespace {

const double ReadTarget = 1.05;
const double SaveTarget = 1.05;
// Long enough for any Read or Save of the bench's lists; a program that takes longer hangs.
const UINT ReplyTimeoutMs = 60000;
// Far longer than the registry's notice takes to reach the program.
const double QuestionWaitMs = 2000.0;

struct ChildSearch {
  const char* className;
  const char* text;  // null: any
  HWND found;
};

BOOL CALLBACK NoteChildIfWanted(HWND child, LPARAM parameter) {
  auto& search = *reinterpret_cast<ChildSearch*>(parameter);
  char className[64] = {};
  char text[64] = {};
  GetClassNameA(child, className, sizeof className);
  GetWindowTextA(child, text, sizeof text);
  if (lstrcmpiA(className, search.className) == 0 &&
      (search.text == nullptr || lstrcmpA(text, search.text) == 0)) {
    search.found = child;
    return FALSE;
  }
  return TRUE;
}

HWND ChildOf(HWND parent, const char* className, const char* text) {
  ChildSearch search = {className, text, nullptr};
  EnumChildWindows(parent, &NoteChildIfWanted, reinterpret_cast<LPARAM>(&search));
  if (search.found == nullptr) {
    throw std::runtime_error(std::string("corvane.exe has no ") + className + " " +
                             (text != nullptr ? text : ""));
  }
  return search.found;
}

// A message sent to a window of the program, answered once the program's thread has handled
// it: a press of a button returns when the command it runs has ended.
LRESULT SendAndWait(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  DWORD_PTR result = 0;
  if (SendMessageTimeoutA(window, message, wParam, lParam, SMTO_NORMAL, ReplyTimeoutMs, &result) ==
      0) {
    throw std::runtime_error("corvane.exe did not answer message " + std::to_string(message));
  }
  return static_cast<LRESULT>(result);
}

// corvane.exe started as a user starts it, in the bench's prefix, and driven from the bench's
// process through its windows, as another program can: the path typed into its box, its
// buttons pressed, the list's row count and Save's state read back.
class RunningEditor {
 public:
  explicit RunningEditor(const std::string& exe)
      : program_(Quoted(exe), nullptr),
        main_(WaitForWindow(program_, exe, MainCaption, NowMs())),
        path_(ChildOf(main_, "Edit", nullptr)),
        read_(ChildOf(main_, "Button", "&Read")),
        save_(ChildOf(main_, "Button", "&Save")),
        list_(ChildOf(main_, WC_LISTVIEWA, nullptr)),
        // The down button has no text: it is the control at its place in the window.
        down_(ChildWindowFromPoint(main_, POINT{629, 188})) {}

  ~RunningEditor() {
    PostMessageA(main_, WM_CLOSE, 0, 0);
    program_.WaitForEnd(10000);
  }
  RunningEditor(const RunningEditor&) = delete;
  RunningEditor& operator=(const RunningEditor&) = delete;

  void SetPath(const std::string& path) {
    SendAndWait(path_, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(path.c_str()));
  }

  int RowCount() const { return static_cast<int>(SendAndWait(list_, LVM_GETITEMCOUNT, 0, 0)); }
  bool SaveEnabled() const { return IsWindowEnabled(save_) != FALSE; }

  struct ReadTimes {
    double ended;
    double painted;
    // Whether the list still had a part to paint when the Read ended, which shows that the
    // wait for the paint waited for it.
    bool paintSeen;
  };

  // Presses Read and waits until the list holds its rows and has painted them.
  ReadTimes Read(int rows) {
    const double start = NowMs();
    SendAndWait(read_, BM_CLICK, 0, 0);
    const double ended = NowMs();
    const bool paintSeen = WaitUntilPainted(start);
    const double painted = NowMs();
    if (RowCount() != rows) {
      throw std::runtime_error("corvane.exe lists " + std::to_string(RowCount()) + " rows, not " +
                               std::to_string(rows));
    }
    return {ended - start, painted - start, paintSeen};
  }

  // Once another program wrote its list, the program asks whether to read it again: the bench
  // says No, and reads it with Read, as a user may. The question comes once the registry's
  // notice has arrived, so it is waited for a while.
  void DeclineReadingAgain() {
    const double start = NowMs();
    HWND question = nullptr;
    while ((question = ShownWindowOf(program_.Id(), "Confirm")) == nullptr &&
           NowMs() - start < QuestionWaitMs) {
      Sleep(1);
    }
    if (question != nullptr) {
      SendAndWait(ChildOf(question, "Button", "&No"), BM_CLICK, 0, 0);
    }
  }

  // Selects the first row and moves it down a place, which enables Save.
  void MakeAChange() {
    SendAndWait(list_, WM_KEYDOWN, VK_HOME, 0);
    SendAndWait(list_, WM_KEYUP, VK_HOME, 0);
    SendAndWait(down_, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
    SendAndWait(down_, WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
    if (!SaveEnabled()) {
      throw std::runtime_error("A move in corvane.exe left Save disabled");
    }
  }

  // Presses Save; returns the time until the save ended.
  double Save() {
    const double start = NowMs();
    SendAndWait(save_, BM_CLICK, 0, 0);
    const double ended = NowMs() - start;
    if (SaveEnabled()) {
      throw std::runtime_error("A save in corvane.exe left Save enabled");
    }
    return ended;
  }

 private:
  // The list has painted once Windows holds no part of it still to paint. Returns whether
  // there was a part to paint at first.
  bool WaitUntilPainted(double start) const {
    bool seen = false;
    while (GetUpdateRect(list_, nullptr, FALSE)) {
      seen = true;
      if (NowMs() - start > ReplyTimeoutMs) {
        throw std::runtime_error("corvane.exe did not paint its list");
      }
      Sleep(0);
    }
    return seen;
  }

  StartedProcess program_;
  HWND main_;
  HWND path_;
  HWND read_;
  HWND save_;
  HWND list_;
  HWND down_;
};

struct EndToEndFigures {
  int channels = 0;
  Samples readEnded;  // corvane.exe, the press until the Read ended
  int paintsSeen = 0;
  Samples readShown;  // corvane.exe, the press until the list was painted
  Samples bareRead;
  Samples save;       // corvane.exe
  Samples bareSave;
  Samples regedit;
};

EndToEndFigures MeasureEndToEnd(const std::string& exe, const SeededList& list,
                                const SeededList& empty, const std::string& regFile,
                                int repetitions) {
  WriteRegFile(regFile, list);
  EndToEndFigures figures;
  figures.channels = list.Count();
  RunningEditor editor(exe);
  std::vector<BareChannel> bare;
  // Each Read starts from an empty list, painted, as the first Read after start does.
  const auto timeRead = [&] {
    editor.SetPath(empty.Path());
    editor.Read(0);
    editor.SetPath(list.Path());
    const RunningEditor::ReadTimes times = editor.Read(list.Count());
    figures.readEnded.values.push_back(times.ended);
    figures.paintsSeen += times.paintSeen ? 1 : 0;
    return times.painted;
  };
  std::vector<Samples> reads =
      InTurns(repetitions, {timeRead, [&] { return TimeMs([&] { bare = BareRead(list.Path()); }); }});
  // The warm-up round's figure is not kept.
  figures.readEnded.values.erase(figures.readEnded.values.begin());
  figures.readShown = std::move(reads[0]);
  figures.bareRead = std::move(reads[1]);

  // The bare save and regedit write the list between the program's saves, as another program
  // would: the program reads their list first, so that its Save has nothing to ask.
  const std::string import = "regedit.exe /S " + Quoted(regFile);
  std::vector<Samples> saves = InTurns(
      repetitions, {[&] {
                      editor.DeclineReadingAgain();
                      editor.Read(list.Count());
                      editor.MakeAChange();
                      return editor.Save();
                    },
                    [&] { return TimeMs([&] { BareSave(list.Path(), bare); }); },
                    [&] { return TimeMs([&] { RunQuietly(import); }); }});
  figures.save = std::move(saves[0]);
  figures.bareSave = std::move(saves[1]);
  figures.regedit = std::move(saves[2]);
  return figures;
}

void PrintEndToEnd(const EndToEndFigures& f) {
  const double readRatio = f.readShown.Median() / f.bareRead.Median();
  const double saveRatio = f.save.Median() / f.bareSave.Median();
  std::printf("7. %d channels in corvane.exe, started as a separate process and driven from the\n",
              f.channels);
  std::printf("   bench: its path box set, Read pressed (BM_CLICK sent to the button, answered\n");
  std::printf("   once the Read has ended) until the list holds every row and has no part left\n");
  std::printf("   to paint, from an empty list; a row moved, then Save pressed until the save\n");
  std::printf("   has ended; beside them the registry calls alone in the bench's process and\n");
  std::printf("   Wine's regedit /S importing the same list (the whole process); median of %d,\n",
              static_cast<int>(f.save.values.size()));
  std::printf("   in turns; ms; target <= %.2f x the loop beside it)\n\n", ReadTarget);
  std::printf("   read  corvane.exe %10.2f   one-query read loop %10.2f   ratio %6.3f   %s\n",
              f.readShown.Median(), f.bareRead.Median(), readRatio, Verdict(readRatio <= ReadTarget));
  std::printf("         of which until the Read ended %.2f (min %.2f, max %.2f); the list had\n",
              f.readEnded.Median(), f.readEnded.Min(), f.readEnded.Max());
  std::printf("         a part left to paint when it ended in %d of %d Reads\n", f.paintsSeen,
              static_cast<int>(f.readEnded.values.size()) + 1);
  std::printf("   save  corvane.exe %10.2f   bare save loop      %10.2f   ratio %6.3f   %s\n",
              f.save.Median(), f.bareSave.Median(), saveRatio, Verdict(saveRatio <= SaveTarget));
  std::printf("   regedit /S        %10.2f   corvane.exe save / regedit %.3f (no target)\n\n",
              f.regedit.Median(), f.save.Median() / f.regedit.Median());
}

}  // namespace

void EndToEndBench(const std::string& exe, const SeededList& list, const SeededList& empty,
                   const std::string& regFile, int repetitions) {
  PrintEndToEnd(MeasureEndToEnd(exe, list, empty, regFile, repetitions));
}

}  // namespace bench
