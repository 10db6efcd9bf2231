#include "win32/shell/file_shell.h"

#include <windows.h>
#include <shellapi.h>
#include <shlobj.h>
#include <shobjidl.h>

#include <memory>
#include <string>

#include "win32/base/handles.h"
#include "win32/base/system_error.h"
#include "win32/base/utf.h"

namespace orvane {
namespace {

void ThrowIfFailed(HRESULT result, const std::string& call) {
    if (FAILED(result)) throw Error(FailedComCallText(call, result));
}

// The shell may hand these calls to extensions that need a single-threaded
// apartment; the thread aside has none of its own.
void RequireCom(const ComInitialization& com) {
    if (!com.Succeeded() && com.Result() != RPC_E_CHANGED_MODE) ThrowIfFailed(com.Result(), "CoInitializeEx");
}

struct IdListFree {
    void operator()(ITEMIDLIST* list) const { ILFree(list); }
};

}  // namespace

// The path goes alone as the file to open, never through a command line
// that would read it again.
void FileShellWin32::OpenFile(const std::string& path) {
    const ComInitialization com;
    RequireCom(com);
    const std::wstring file = WideFromUtf8(path);
    SHELLEXECUTEINFOW info{};
    info.cbSize = sizeof info;
    // No error box of the shell's own: the program reports the failure.
    info.fMask = SEE_MASK_FLAG_NO_UI | SEE_MASK_NOASYNC;
    info.lpVerb = L"open";
    info.lpFile = file.c_str();
    info.nShow = SW_SHOWNORMAL;
    if (!ShellExecuteExW(&info)) ThrowLastError("ShellExecuteExW");
}

void FileShellWin32::ShowInFolder(const std::string& path) {
    const ComInitialization com;
    RequireCom(com);
    const std::wstring file = WideFromUtf8(path);
    const std::unique_ptr<ITEMIDLIST, IdListFree> item(ILCreateFromPathW(file.c_str()));
    if (!item) throw Error("ILCreateFromPathW failed: " + path);
    // With no child items the list names the file itself: its folder opens
    // with it selected.
    ThrowIfFailed(SHOpenFolderAndSelectItems(item.get(), 0, nullptr, 0), "SHOpenFolderAndSelectItems");
}

bool FileShellWin32::RecycleFile(const std::string& path) {
    const ComInitialization com;
    RequireCom(com);
    IFileOperation* rawOperation = nullptr;
    ThrowIfFailed(CoCreateInstance(CLSID_FileOperation, nullptr, CLSCTX_ALL, IID_PPV_ARGS(&rawOperation)),
                  "CoCreateInstance(FileOperation)");
    const ReleasePtr<IFileOperation> operation(rawOperation);
    // The program asked already: no confirmation of the shell's, except the
    // warning FOF_WANTNUKEWARNING keeps over FOF_NOCONFIRMATION before a
    // file that cannot be recycled is destroyed. No progress window.
    ThrowIfFailed(operation->SetOperationFlags(FOF_ALLOWUNDO | FOFX_RECYCLEONDELETE | FOF_WANTNUKEWARNING |
                                               FOF_NOCONFIRMATION | FOF_SILENT),
                  "IFileOperation::SetOperationFlags");
    if (window_) ThrowIfFailed(operation->SetOwnerWindow(window_), "IFileOperation::SetOwnerWindow");
    IShellItem* rawItem = nullptr;
    const std::wstring file = WideFromUtf8(path);
    ThrowIfFailed(SHCreateItemFromParsingName(file.c_str(), nullptr, IID_PPV_ARGS(&rawItem)),
                  "SHCreateItemFromParsingName");
    const ReleasePtr<IShellItem> item(rawItem);
    ThrowIfFailed(operation->DeleteItem(item.get(), nullptr), "IFileOperation::DeleteItem");
    ThrowIfFailed(operation->PerformOperations(), "IFileOperation::PerformOperations");
    // A "No" to the warning, or a failure the shell told in its own box,
    // shows here, not in the result of PerformOperations.
    BOOL aborted = FALSE;
    ThrowIfFailed(operation->GetAnyOperationsAborted(&aborted), "IFileOperation::GetAnyOperationsAborted");
    return !aborted;
}

}  // namespace orvane
