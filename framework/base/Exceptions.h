#pragma once

#include <exception>
#include <string>
#include <utility>

// The framework's failures. The class is the report, and the code that
// catches one decides what the user sees; file and media failures add the
// system's cause, and MIDI failures the system's text.
namespace NSHarrowen {

class XBase : public std::exception {
public:
    XBase() = default;
    XBase(const XBase&) = default;
    XBase& operator=(const XBase&) = default;
    ~XBase() override = default;
};

class XOutOfMemory : public XBase { };

// A failure of a file or a media. It may carry the system's cause in a
// user's words ("Permission denied", "it is a named pipe, not a file") for
// the message that reports it; empty when there is none.
class XMediaBase : public XBase {
public:
    XMediaBase() = default;
    explicit XMediaBase(std::string cause) : cause_(std::move(cause)) { }
    const std::string& GetCause() const { return cause_; }

private:
    std::string cause_;
};

class XFile : public XMediaBase {
public:
    using XMediaBase::XMediaBase;
};
class XFileNotFound : public XFile {
public:
    using XFile::XFile;
};
class XCreateFailed : public XFile {
public:
    using XFile::XFile;
};

class XBadFormat : public XBase { };
class XUnsupportedFormat : public XBase { };
class XInternalError : public XBase { };

// Failures of decoding a JPEG picture; catchable at either level.
class XJPegBadFormat : public XBadFormat { };
class XJPegUnsupportedFormat : public XUnsupportedFormat { };
class XJPegOutOfMemory : public XOutOfMemory { };
class XJPegInternalError : public XInternalError { };

class XPosition : public XMediaBase {
public:
    using XMediaBase::XMediaBase;
};
class XRead : public XMediaBase {
public:
    using XMediaBase::XMediaBase;
};
class XWrite : public XMediaBase {
public:
    using XMediaBase::XMediaBase;
};

// MIDI failures carry the system's text for what went wrong (empty when it
// has none), for the alert that reports them, and the name of the device
// that failed where one did; what() says both, for the logs that record
// an error by it.
class XMIDI : public XBase {
public:
    XMIDI() : XMIDI(std::string()) { }
    explicit XMIDI(std::string text, std::string device = {}) : XMIDI(kFailed, std::move(text), std::move(device)) { }
    const std::string& GetText() const { return text_; }
    const char* what() const noexcept override { return message_.c_str(); }

protected:
    // What failed, before the device's name: "could not be opened".
    static constexpr const char* kFailed = "failed";
    static constexpr const char* kNotOpened = "could not be opened";
    static constexpr const char* kNotWritten = "did not take what was written";
    XMIDI(const char* failure, std::string text, std::string device);

private:
    std::string text_;
    std::string device_;
    std::string message_;
};
class XMIDIWriteFailed : public XMIDI {
public:
    XMIDIWriteFailed() : XMIDIWriteFailed(std::string()) { }
    explicit XMIDIWriteFailed(std::string text, std::string device = {})
        : XMIDI(kNotWritten, std::move(text), std::move(device))
    { }
};
// The device did not finish sending within the wire time and the wait's
// slack: the device's system or this program was held up, which a caller
// that knows the path tells from a device that went away.
class XMIDIWriteTimedOut : public XMIDIWriteFailed {
public:
    using XMIDIWriteFailed::XMIDIWriteFailed;
};
class XFailedOpeningMIDIPort : public XMIDI {
public:
    XFailedOpeningMIDIPort() : XFailedOpeningMIDIPort(std::string()) { }
    explicit XFailedOpeningMIDIPort(std::string text, std::string device = {})
        : XMIDI(kNotOpened, std::move(text), std::move(device))
    { }
};
// The MIDI system did not answer the opening in time: it goes on, and an
// opening of the same device once it has ended
// (platform::MidiOpeningsUnderWay) takes what it opened. Late, not failed.
class XMIDIPortStillOpening : public XFailedOpeningMIDIPort {
public:
    using XFailedOpeningMIDIPort::XFailedOpeningMIDIPort;
};

} // namespace NSHarrowen
