#include "framework/files/AskFileDialogs.h"

#include "framework/alerts/AlertHook.h"
#include "framework/base/Exceptions.h"
#include "platform/filedialogs/FileBrowser.h"
#include "platform/system/SaveTarget.h"
#include "framework/files/DirSpec.h"

#include <optional>
#include <utility>

namespace NSHarrowen {

namespace {

std::string WithoutDot(const std::string& extension)
{
    return !extension.empty() && extension.front() == '.' ? extension.substr(1) : extension;
}

// The program's alert for a name the dialog cannot take, or that made no
// folder; the dialog stays open with the name to be corrected.
void ReportProblem(platform::FileDialogProblem problem, const std::string& name, const std::string& detail)
{
    using P = platform::FileDialogProblem;
    static constexpr struct {
        P problem;
        uint32_t alert;
    } kAlerts[] = {{P::MissingFile, kMissingFileAlert},
                   {P::MissingFolder, kMissingFolderAlert},
                   {P::NoName, kNoFileNameAlert},
                   {P::FolderExists, kFolderExistsAlert},
                   {P::FolderNotAllowed, kFolderNotAllowedAlert},
                   {P::BadFolderName, kBadFolderNameAlert},
                   {P::FolderNotMade, kFolderNotMadeAlert}};
    for (const auto& entry : kAlerts)
        if (entry.problem == problem)
            ShowFrameworkAlert(entry.alert, {name, detail});
}

// The question before a save replaces a file: it names the file that will
// really be replaced where links lead the name elsewhere. A name the save
// will refuse (a link another user planted) is asked about as typed; the
// save then says why. A yes agrees to lose the file the question's walk
// found, and no other: `consent` names it.
bool AskBeforeReplacing(const std::string& path, platform::ReplaceConsent& consent)
{
    const platform::CSaveTarget target(path);
    consent.file = target.GetFileIdentity();
    if (target.GetProblem().empty() && target.GetPath() != path)
        return ShowFrameworkAlert(kReplaceLinkedFileAlert, {path, target.GetPath()}) == 1;
    return ShowFrameworkAlert(kReplaceFileAlert, {path}) == 1;
}

// A name chosen with nothing asked that nothing stands at: the save that
// follows takes it only while it stays free. Where something stands (a name
// the save refuses, or one a responder answered for the user) the save
// decides as any other.
bool IsFreeName(const std::string& path)
{
    const platform::CSaveTarget target(path);
    return target.GetProblem().empty() && !target.Exists();
}

// The folder of the file or folder last chosen in any of these dialogs: one
// given no folder of its own starts there, as the user left off (a folder
// gone since is passed over by the dialog, which then starts at home).
std::string& LastFolder()
{
    static std::string folder;
    return folder;
}

std::string StartFolder(const char* given)
{
    return given != nullptr && *given != '\0' ? std::string(given) : LastFolder();
}

// The path of the file chosen in the dialog; none when the dialog was
// cancelled.
std::optional<std::string> RunForPath(const platform::FileDialogRequest& request,
                                      const CFileTypeInfo* savedType = nullptr)
{
    auto path = platform::RunFileDialog(request);
    if (!path || path->empty())
        return std::nullopt;
    // A saved file takes its type's extension onto the name as typed, before
    // the folder is searched for the name's spelling: a folder whose name
    // differs only in case must not respell the file's.
    if (savedType != nullptr) {
        const std::string_view fileName = std::string_view(*path).substr(path->rfind('/') + 1);
        if (!MatchesFileType(*savedType, fileName))
            *path = path->substr(0, path->size() - ExtensionOf(fileName).size()) + GetExtensionAt(*savedType, 0);
    }
    return path;
}

// The file at a chosen path, its folder remembered as the last one.
std::unique_ptr<CFileSpec> RememberedSpec(const std::string& path)
{
    auto spec = std::make_unique<CFileSpec>(path);
    LastFolder() = spec->GetDirectoryPath();
    return spec;
}

std::unique_ptr<CFileSpec> RunForFile(const platform::FileDialogRequest& request)
{
    const auto path = RunForPath(request);
    return path ? RememberedSpec(*path) : nullptr;
}

// The existing file the user names in the open dialog offering the types;
// none when the dialog was cancelled.
std::unique_ptr<CFileSpec> RunOpenDialog(uint32_t owner, const char* title, const CFileTypeList& types,
                                         const char* initialFolder)
{
    platform::FileDialogRequest request;
    request.kind = platform::FileDialogKind::Open;
    request.owner = owner;
    request.title = title != nullptr ? title : "";
    request.filter = MakeOpenFilter(types);
    request.filterIndex = 1;
    request.initialFolder = StartFolder(initialFolder);
    if (types.GetCount() > 0)
        request.defaultExtension = WithoutDot(GetExtensionAt(*types.begin(), 0));
    request.fileMustExist = true;
    request.reportProblem = ReportProblem;
    return RunForFile(request);
}

} // namespace

bool AskOpenFileFor(uint32_t owner, const char* title, const CFileTypeList& types,
                    std::unique_ptr<CFileTypeInfo>& outType, std::unique_ptr<CFileSpec>& outSpec,
                    const char* initialFolder)
{
    outType.reset();
    outSpec.reset();
    auto spec = RunOpenDialog(owner, title, types, initialFolder);
    if (!spec)
        return false;
    const CFileTypeInfo* type = FindFileType(types, spec->GetFileName());
    if (type == nullptr)
        return false;
    outType = std::make_unique<CFileTypeInfo>(*type);
    outSpec = std::move(spec);
    return true;
}

bool AskOpenAnyFileFor(uint32_t owner, const char* title, const CFileTypeList& types,
                       std::unique_ptr<CFileSpec>& outSpec, const char* initialFolder)
{
    outSpec = RunOpenDialog(owner, title, types, initialFolder);
    return outSpec != nullptr;
}

bool AskOpenFileOfTypeFor(uint32_t owner, const char* title, const CFileTypeInfo& type,
                          std::unique_ptr<CFileSpec>& outSpec, const char* initialFolder)
{
    const CFileTypeList types{type};
    std::unique_ptr<CFileTypeInfo> chosenType;
    return AskOpenFileFor(owner, title, types, chosenType, outSpec, initialFolder);
}

bool AskSaveFileFor(uint32_t owner, const std::string& defaultName, const CFileTypeInfo& type,
                    std::unique_ptr<CFileSpec>& outSpec, const char* title)
{
    outSpec.reset();
    platform::FileDialogRequest request;
    request.kind = platform::FileDialogKind::Save;
    request.owner = owner;
    if (title != nullptr)
        request.title = title;
    request.filter = MakeSaveFilter(type);
    request.initialFolder = LastFolder();
    request.fileName = defaultName;
    request.defaultExtension = WithoutDot(GetExtensionAt(type, 0));
    request.overwritePrompt = true;
    // The last yes, for the name it was given to: the dialog ends with it.
    std::optional<std::pair<std::string, platform::ReplaceConsent>> agreed;
    request.confirmReplace = [&agreed](const std::string& path) {
        platform::ReplaceConsent consent;
        if (!AskBeforeReplacing(path, consent))
            return false;
        agreed.emplace(path, consent);
        return true;
    };
    request.reportProblem = ReportProblem;
    const auto path = RunForPath(request, &type);
    if (!path)
        return false;
    outSpec = RememberedSpec(*path);
    if (agreed && agreed->first == *path)
        outSpec->SetReplaceConsent(agreed->second);
    else if (IsFreeName(*path))
        outSpec->SetReplaceConsent(platform::ReplaceConsent{});
    return true;
}

bool ChooseFolderFor(uint32_t owner, const std::string& prompt, std::unique_ptr<CDirSpec>& outFolder,
                     const CFileTypeInfo* shown)
{
    outFolder.reset();
    platform::FileDialogRequest request;
    request.kind = platform::FileDialogKind::Folder;
    request.owner = owner;
    request.title = prompt;
    request.initialFolder = LastFolder();
    if (shown != nullptr)
        request.filter = MakeOpenFilter(CFileTypeList{*shown});
    const auto path = platform::RunFileDialog(request);
    if (!path || path->empty())
        return false;
    outFolder = std::make_unique<CDirSpec>(*path);
    LastFolder() = outFolder->GetPath();
    return true;
}

} // namespace NSHarrowen
