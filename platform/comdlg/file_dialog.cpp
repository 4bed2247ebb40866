// The dialog procedure of the open and save dialog: the folder list and its navigation,
// the filter list, and confirming a name (default extension, replace question, room).
#include "comdlg/file_dialog.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <string_view>

#include "comdlg/chosen_path.h"
#include "comdlg/fitted_path.h"
#include "comdlg/folder_listing.h"
#include "gdi/text_layout.h"
#include "user/controls/controls.h"
#include "user/controls/list_model.h"
#include "user/window.h"
#include "win32.h"

namespace brisvo::comdlg {
namespace {

struct Session {
  explicit Session(const FileDialogRequest& r) : request(r), folder(r.folder) {}

  const FileDialogRequest& request;
  FileDialogLayout layout;
  HWND dialog = nullptr;
  std::string folder;
  std::vector<FolderEntry> entries;  // one per list row, in row order
  std::string typedPattern;          // a wildcard typed in the name field; empty: the filter's
  FileDialogOutcome outcome;
  WNDPROC listProcedure = nullptr;   // the list box's own, under ours
  HWND hookWindow = nullptr;         // the caller's hook, as a child dialog; null: none
};

// Open dialogs; one at a time in practice, but nothing here relies on it.
std::vector<Session*>& Sessions() {
  static std::vector<Session*> sessions;
  return sessions;
}

Session* SessionOf(HWND dialog) {
  for (Session* session : Sessions())
    if (session->dialog == dialog) return session;
  return nullptr;
}

struct SessionRegistration {
  explicit SessionRegistration(Session& s) : session(s) { Sessions().push_back(&session); }
  ~SessionRegistration() { std::erase(Sessions(), &session); }
  SessionRegistration(const SessionRegistration&) = delete;
  SessionRegistration& operator=(const SessionRegistration&) = delete;
  Session& session;
};

HWND Item(const Session& session, int id) { return GetDlgItem(session.dialog, id); }

std::string Joined(const std::string& folder, std::string_view name) {
  std::string path = folder;
  if (path.empty() || path.back() != '/') path.push_back('/');
  path.append(name);
  return path;
}

std::string NameOf(const std::string& path) { return path.substr(SplitPath(path).nameOffset); }

std::string FieldText(const Session& session) {
  const HWND field = Item(session, kFileName);
  std::string text(static_cast<std::size_t>(std::max(0, GetWindowTextLengthA(field))) + 1, '\0');
  const int length = GetWindowTextA(field, text.data(), static_cast<int>(text.size()));
  text.resize(static_cast<std::size_t>(std::max(0, length)));
  return text;
}

void SetField(const Session& session, const std::string& text) {
  SetDlgItemTextA(session.dialog, kFileName, text.c_str());
  SendDlgItemMessageA(session.dialog, kFileName, EM_SETSEL, 0, -1);
}

std::string_view Patterns(const Session& session) {
  if (!session.typedPattern.empty()) return session.typedPattern;
  const LRESULT shown = SendDlgItemMessageA(session.dialog, kFileType, CB_GETCURSEL, 0, 0);
  if (shown < 0 || static_cast<std::size_t>(shown) >= session.request.filters.size()) return {};
  return session.request.filters[static_cast<std::size_t>(shown)].patterns;
}

const FolderEntry* SelectedEntry(const Session& session) {
  const LRESULT row = SendDlgItemMessageA(session.dialog, kFolderList, LB_GETCURSEL, 0, 0);
  if (row < 0 || static_cast<std::size_t>(row) >= session.entries.size()) return nullptr;
  return &session.entries[static_cast<std::size_t>(row)];
}

int MessageAbout(const Session& session, const std::string& text, UINT type) {
  return MessageBoxA(session.dialog, text.c_str(), session.layout.caption.c_str(), type);
}

void ShowFolderPath(const Session& session) {
  const HWND line = Item(session, kFolderPath);
  RECT client{};
  GetClientRect(line, &client);
  const HFONT font = static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
  const std::string shown = FitPath(session.folder, client.right - client.left, [font](std::string_view text) {
    return static_cast<int>(gdi::MeasureLine(font, text).cx);
  });
  SetWindowTextA(line, shown.c_str());
}

void NotifyHook(const Session& session, UINT code) {
  if (!session.hookWindow) return;
  OFNOTIFYA notice{NMHDR{session.dialog, 0, code}, session.request.record, nullptr};
  SendMessageA(session.hookWindow, WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&notice));
}

// What CDM_GETFILEPATH answers: the file or folder selected in the list, else the name typed.
std::string PointedPath(const Session& session) {
  if (const FolderEntry* entry = SelectedEntry(session)) {
    if (entry->kind == EntryKind::Parent) return FolderOf(session.folder);
    return Joined(session.folder, entry->name);
  }
  const std::string typed = FieldText(session);
  if (typed.empty()) return {};
  return typed.front() == '/' ? typed : Joined(session.folder, typed);
}

LRESULT AnswerFilePath(const Session& session, WPARAM size, LPARAM buffer) {
  const std::string path = PointedPath(session);
  if (path.empty()) return -1;
  const std::size_t needed = path.size() + 1;
  if (!buffer || size < needed) return static_cast<LRESULT>(needed);
  std::memcpy(reinterpret_cast<char*>(buffer), path.c_str(), needed);
  return static_cast<LRESULT>(needed);
}

// Lists the current folder again. With the list focused a row is selected, so that the
// keyboard goes on from there: the folder named `comeFrom` (the one just left), else the first.
void ShowFolder(Session& session, const std::string& comeFrom = {}) {
  session.entries = ListFolder(session.folder, Patterns(session));
  const HWND list = Item(session, kFolderList);
  SendMessageA(list, LB_RESETCONTENT, 0, 0);
  for (const FolderEntry& entry : session.entries)
    SendMessageA(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(RowText(entry).c_str()));
  if (GetFocus() == list && !session.entries.empty()) {
    std::size_t row = 0;
    for (std::size_t i = 0; i < session.entries.size(); ++i)
      if (session.entries[i].kind == EntryKind::Folder && session.entries[i].name == comeFrom) row = i;
    SendMessageA(list, LB_SETCURSEL, row, 0);
  }
  ShowFolderPath(session);
  NotifyHook(session, CDN_FOLDERCHANGE);
}

void EnterFolder(Session& session, const std::string& folder, const std::string& comeFrom = {}) {
  session.folder = folder;
  ShowFolder(session, comeFrom);
}

void GoUp(Session& session) {
  if (session.folder == "/") return;
  const std::string left = NameOf(session.folder);
  EnterFolder(session, FolderOf(session.folder), left);
}

void End(Session& session, FileDialogOutcome::Result result, DWORD error = 0) {
  session.outcome.result = result;
  session.outcome.error = error;
  EndDialog(session.dialog, result == FileDialogOutcome::Result::Chosen ? IDOK : IDCANCEL);
}

// After a refusal the name is there to be typed again.
void BackToField(const Session& session) {
  if (!IsWindow(session.dialog)) return;
  SetFocus(Item(session, kFileName));
  SendDlgItemMessageA(session.dialog, kFileName, EM_SETSEL, 0, -1);
}

// The last checks on a full path; the dialog closes when they pass, or when the path
// cannot be handed back.
void Finish(Session& session, const std::string& path) {
  const FileDialogRequest& request = session.request;
  const std::string name = NameOf(path);
  if ((request.flags & (OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST)) && !IsFolder(FolderOf(path))) {
    MessageAbout(session, path + "\nThe folder does not exist.\nCheck the path and try again.", MB_OK | MB_ICONWARNING);
    BackToField(session);
    return;
  }
  if (request.kind == DialogKind::Open && (request.flags & OFN_FILEMUSTEXIST) && !IsExistingFile(path)) {
    MessageAbout(session, name + "\nFile not found.\nCheck the file name and try again.", MB_OK | MB_ICONWARNING);
    BackToField(session);
    return;
  }
  if (path.size() + 1 > request.maxPath || (request.maxTitle && name.size() + 1 > request.maxTitle)) {
    End(session, FileDialogOutcome::Result::Failed, FNERR_BUFFERTOOSMALL);
    return;
  }
  if (request.kind == DialogKind::Save && (request.flags & OFN_OVERWRITEPROMPT) && IsExistingFile(path)) {
    const int answer =
        MessageAbout(session, name + " already exists.\nDo you want to replace it?", MB_YESNO | MB_ICONWARNING);
    if (answer != IDYES) {
      BackToField(session);
      return;
    }
  }
  session.outcome.path = path;
  const LRESULT shown = SendDlgItemMessageA(session.dialog, kFileType, CB_GETCURSEL, 0, 0);
  session.outcome.filterIndex = shown >= 0 ? static_cast<std::size_t>(shown) : request.filterIndex;
  End(session, FileDialogOutcome::Result::Chosen);
}

// A wildcard in the name field lists what it matches, in the folder it names if any.
void ApplyTypedPattern(Session& session, std::string_view typed) {
  const std::size_t slash = typed.rfind('/');
  if (slash != std::string_view::npos) {
    const std::string folder = ResolveTyped(slash == 0 ? "/" : typed.substr(0, slash), session.folder);
    if (!IsFolder(folder)) {
      MessageAbout(session, folder + "\nThe folder does not exist.", MB_OK | MB_ICONWARNING);
      BackToField(session);
      return;
    }
    session.folder = folder;
    typed.remove_prefix(slash + 1);
  }
  session.typedPattern = std::string(typed);
  ShowFolder(session);
  SetField(session, session.typedPattern);
}

// Enter or the Open / Save button with the name field's text.
void ConfirmTyped(Session& session) {
  const std::string text(TrimTyped(FieldText(session)));
  if (text.empty()) return;
  if (IsWildcard(text)) {
    ApplyTypedPattern(session, text);
    return;
  }
  std::string path = ResolveTyped(text, session.folder);
  if (IsFolder(path)) {
    EnterFolder(session, path);
    SetField(session, "");
    return;
  }
  if (text.back() == '/') {
    MessageAbout(session, path + "\nThe folder does not exist.", MB_OK | MB_ICONWARNING);
    BackToField(session);
    return;
  }
  // A file picked in the list is taken as it is; a typed name gets the default extension.
  const FolderEntry* picked = SelectedEntry(session);
  const bool listed = picked && picked->kind == EntryKind::File && picked->name == text;
  if (!listed) {
    path = WithDefaultExtension(path, session.request.defaultExtension);
    if (IsFolder(path)) {
      EnterFolder(session, path);
      SetField(session, "");
      return;
    }
  }
  Finish(session, path);
}

void Open(Session& session, const FolderEntry& entry) {
  switch (entry.kind) {
    case EntryKind::Parent:
      GoUp(session);
      break;
    case EntryKind::Folder:
      EnterFolder(session, Joined(session.folder, entry.name));
      break;
    case EntryKind::File: {
      const std::string path = Joined(session.folder, entry.name);
      SetField(session, entry.name);
      Finish(session, path);
      break;
    }
  }
}

void ListNotified(Session& session, WORD code) {
  const FolderEntry* entry = SelectedEntry(session);
  if (!entry) return;
  if (code == LBN_SELCHANGE && entry->kind == EntryKind::File) SetField(session, entry->name);
  if (code == LBN_SELCHANGE) NotifyHook(session, CDN_SELCHANGE);
  if (code == LBN_DBLCLK) {
    const FolderEntry chosen = *entry;  // the list is refilled while it is acted on
    Open(session, chosen);
  }
}

void Command(Session& session, WORD id, WORD code) {
  switch (id) {
    case IDOK: {
      const HWND list = Item(session, kFolderList);
      const FolderEntry* entry = SelectedEntry(session);
      if (GetFocus() == list && entry && entry->kind != EntryKind::File) {
        const FolderEntry chosen = *entry;
        Open(session, chosen);
        return;
      }
      ConfirmTyped(session);
      return;
    }
    case IDCANCEL:
      End(session, FileDialogOutcome::Result::Cancelled);
      return;
    case kFolderList:
      ListNotified(session, code);
      return;
    case kFileType:
      if (code == CBN_SELCHANGE) {
        session.typedPattern.clear();
        ShowFolder(session);
      }
      return;
    default:
      return;
  }
}

// The next row after the selected one, going round, whose name (a folder's too) starts with
// `typed`, case ignored; -1: none.
int RowStartingWith(const Session& session, char typed) {
  const int count = static_cast<int>(session.entries.size());
  const LRESULT selected = SendDlgItemMessageA(session.dialog, kFolderList, LB_GETCURSEL, 0, 0);
  const int from = selected < 0 ? -1 : static_cast<int>(selected);
  const int wanted = std::tolower(static_cast<unsigned char>(typed));
  for (int step = 1; step <= count; ++step) {
    const int row = (from + step + count) % count;
    const std::string& name = session.entries[static_cast<std::size_t>(row)].name;
    if (!name.empty() && std::tolower(static_cast<unsigned char>(name.front())) == wanted) return row;
  }
  return -1;
}

// Backspace in the folder list goes up one folder, a letter jumps to the next name starting
// with it (the list alone would not look past a folder's bracket); the rest is the list's own.
LRESULT CALLBACK FolderListProc(HWND list, UINT message, WPARAM wParam, LPARAM lParam) {
  Session* session = SessionOf(GetParent(list));
  WNDPROC own = session ? session->listProcedure : nullptr;
  if (!own) {
    const user::Window* record = user::FindWindowRecord(list);
    own = record && record->windowClass ? record->windowClass->procedure : nullptr;
  }
  if (session && message == WM_KEYDOWN && wParam == VK_BACK) {
    GoUp(*session);
    return 0;
  }
  if (session && message == WM_CHAR && std::isgraph(static_cast<unsigned char>(wParam))) {
    const int row = RowStartingWith(*session, static_cast<char>(wParam));
    if (row >= 0) {
      SendMessageA(list, LB_SETCURSEL, static_cast<WPARAM>(row), 0);
      ListNotified(*session, LBN_SELCHANGE);
    }
    return 0;
  }
  return own ? user::CallProcedure(own, list, message, wParam, lParam) : DefWindowProcA(list, message, wParam, lParam);
}

void HookFolderList(Session& session) {
  user::Window* record = user::FindWindowRecord(Item(session, kFolderList));
  if (!record) return;
  session.listProcedure = record->procedure;
  record->procedure = FolderListProc;
}

// The list shows whole rows only: its height is trimmed to a multiple of the row height.
void FitListToRows(const Session& session) {
  const HWND list = Item(session, kFolderList);
  RECT client{}, window{};
  GetClientRect(list, &client);
  GetWindowRect(list, &window);
  const int spare = (client.bottom - client.top) % std::max(1, user::ListRowHeight());
  if (spare == 0) return;
  POINT topLeft{window.left, window.top};
  ScreenToClient(session.dialog, &topLeft);
  MoveWindow(list, topLeft.x, topLeft.y, window.right - window.left, window.bottom - window.top - spare, FALSE);
}

INT_PTR CALLBACK HookDialogProc(HWND hookWindow, UINT message, WPARAM wParam, LPARAM lParam) {
  const Session* session = SessionOf(GetParent(hookWindow));
  if (!session || !session->request.hook) return FALSE;
  return static_cast<INT_PTR>(session->request.hook(hookWindow, message, wParam, lParam));
}

// The hook's child dialog: no controls and never shown; the hook lays out what it adds.
void CreateHookWindow(Session& session) {
  if (!session.request.hook) return;
  static const DIALOG_TEMPLATE kHookTemplate{0, WS_CHILD, 0, 0, 0, 0, 0, "", nullptr, 0, nullptr, 0};
  session.hookWindow = user::CreateDialogFromTemplate(user::DialogCreation{
      nullptr, &kHookTemplate, session.dialog, HookDialogProc, reinterpret_cast<LPARAM>(session.request.record)});
}

void Initialise(Session& session) {
  const FileDialogRequest& request = session.request;
  for (const FileFilter& filter : request.filters)
    SendDlgItemMessageA(session.dialog, kFileType, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(filter.display.c_str()));
  if (request.filters.empty()) EnableWindow(Item(session, kFileType), FALSE);
  else SendDlgItemMessageA(session.dialog, kFileType, CB_SETCURSEL, request.filterIndex, 0);
  HookFolderList(session);
  FitListToRows(session);
  CreateHookWindow(session);
  ShowFolder(session);
  SetField(session, request.name);
}

INT_PTR CALLBACK FileDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_INITDIALOG) {
    Session* session = reinterpret_cast<Session*>(lParam);
    session->dialog = dialog;
    Initialise(*session);
    return TRUE;  // the name field, first in the tab order, takes the focus
  }
  Session* session = SessionOf(dialog);
  if (!session) return FALSE;
  switch (message) {
    case WM_COMMAND:
      Command(*session, LOWORD(wParam), HIWORD(wParam));
      return TRUE;
    case WM_CLOSE:
      End(*session, FileDialogOutcome::Result::Cancelled);
      return TRUE;
    case CDM_GETFILEPATH:
      SetWindowLongA(dialog, DWL_MSGRESULT, static_cast<LONG>(AnswerFilePath(*session, wParam, lParam)));
      return TRUE;
    default:
      return FALSE;
  }
}

}  // namespace

FileDialogOutcome RunFileDialog(const FileDialogRequest& request) {
  Session session(request);
  BuildFileDialogLayout(session.layout, request.kind, request.title);
  const SessionRegistration registration(session);
  const HWND owner = request.owner && IsWindow(request.owner) ? request.owner : nullptr;
  const INT_PTR result = user::RunModalDialog(user::DialogCreation{
      nullptr, &session.layout.dialogTemplate, owner, FileDialogProc, reinterpret_cast<LPARAM>(&session)});
  if (result == -1) {
    FileDialogOutcome failed;
    failed.result = FileDialogOutcome::Result::Failed;
    failed.error = CDERR_DIALOGFAILURE;
    return failed;
  }
  // A run ended from outside (the quit message) is a cancel, whatever was under way.
  if (result != IDOK && session.outcome.result == FileDialogOutcome::Result::Chosen)
    session.outcome.result = FileDialogOutcome::Result::Cancelled;
  return session.outcome;
}

}  // namespace brisvo::comdlg
