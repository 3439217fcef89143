#include "framework/alerts/AlertHook.h"
#include "platform/base/DroppedExceptions.h"
#include "framework/application/Application.h"
#include "framework/application/CommandLine.h"
#include "framework/application/Help.h"
#include "framework/application/SingleInstance.h"
#include "platform/system/FileSystem.h"
#include "platform/windows/MessageQueue.h"
#include "framework/windows/ABCWindow.h"
#include "framework/files/DirSpec.h"

namespace NSHarrowen {

namespace {

// Sets a flag for its length.
class CFlagScope {
public:
    explicit CFlagScope(bool& flag) : flag_(flag) { flag_ = true; }
    ~CFlagScope() { flag_ = false; }
    CFlagScope(const CFlagScope&) = delete;
    CFlagScope& operator=(const CFlagScope&) = delete;

private:
    bool& flag_;
};

} // namespace

bool CApplication::OpenNamesGiven(const std::vector<std::string>& names)
{
    COpenDocumentRequest missing;
    const bool opened = OpenNames(
        names, [this](const std::string& path) { return OpenPath(path); },
        [&missing](const std::string& name) { missing.missing.push_back(name); });
    // One alert for them all, after the names before them have opened.
    if (!missing.missing.empty())
        openRequests_.push_back(std::move(missing));
    return opened;
}

bool CApplication::OpenPath(const std::string& path)
{
    if (path.empty())
        return false;
    try {
        if (platform::IsDirectory(path))
            QueueOpenFolder(CDirSpec(path));
        else
            QueueOpenFile(CFileSpec(path));
        return true;
    } catch (...) {
        // The caller tells the user the path was not opened.
        platform::RecordDroppedException("taking a path to open");
        return false;
    }
}

void CApplication::QueueOpenFile(const CFileSpec& file)
{
    COpenDocumentRequest request;
    request.file = std::make_unique<CFileSpec>(file);
    openRequests_.push_back(std::move(request));
}

void CApplication::QueueOpenFolder(const CDirSpec& folder)
{
    COpenDocumentRequest request;
    request.folder = std::make_unique<CDirSpec>(folder);
    openRequests_.push_back(std::move(request));
}

void CApplication::QueueOpenUntitled()
{
    openRequests_.emplace_back();
}

bool CApplication::MayOpenRequests() const
{
    // From the outermost loop alone, one at a time: a box that an open (or
    // anything else) shows runs the idle step again, and the names handed
    // over meanwhile wait until it has closed.
    return runState_ == kRunStateRunning && !ending_ && !openingRequest_ && GetHandlerDepth() == 0;
}

void CApplication::ProcessOpenRequests()
{
    if (!openRequests_.empty() && MayOpenRequests()) {
        // Off the queue first: the open may run a box whose loop comes here again.
        const COpenDocumentRequest request = std::move(openRequests_.front());
        openRequests_.pop_front();
        const CFlagScope opening(openingRequest_);
        try {
            switch (request.Kind()) {
            case COpenDocumentRequest::kUntitled:
                OpenUntitled();
                break;
            case COpenDocumentRequest::kFile:
                OpenDocument(*request.file, request.file->GetFileType(), 0);
                break;
            case COpenDocumentRequest::kFolder:
                OpenFolder(*request.folder);
                break;
            case COpenDocumentRequest::kMissingNames:
                ShowMissingNames(request.missing);
                break;
            }
        } catch (...) {
            // The program reports its own failures; the next request goes on.
            platform::RecordDroppedException("an open request");
        }
    }
    PaceOpenRequests();
}

void CApplication::PaceOpenRequests()
{
    // One name an idle step, and while more wait the next step comes as soon
    // as the input and the paints waiting are handled: each window shows as
    // it opens and the program answers between them. Otherwise the step
    // keeps its interval.
    const bool quick = !openRequests_.empty() && MayOpenRequests();
    if (quick == quickIdle_ || !threadTimer_)
        return;
    quickIdle_ = quick;
    platform::SetTimer(0, threadTimer_, quick ? 1 : idleInterval_);
}

void CApplication::TakeForwardedStart()
{
    OpenNamesGiven(TakeForwardedNames());
}

bool CApplication::GetHelpFilePath(std::string& name)
{
    // The guide's folder and first page, as they lie beside the executable.
    const std::string& path = NSHarrowen::GetHelpFilePath();
    const size_t page = path.rfind('/');
    const size_t folder = page == std::string::npos || page == 0 ? std::string::npos : path.rfind('/', page - 1);
    name = folder == std::string::npos ? path.substr(page + 1) : path.substr(folder + 1);
    return true;
}

void CApplication::ShowHelpTopic(uint32_t topic)
{
    NSHarrowen::ShowHelpTopic(topic);
}
void CApplication::ShowHelpFinder()
{
    NSHarrowen::ShowHelpFinder();
}
void CApplication::ShowHelpOnHelp()
{
    NSHarrowen::ShowHelpOnHelp();
}
void CApplication::CloseHelp()
{
    NSHarrowen::CloseHelp();
}

} // namespace NSHarrowen
