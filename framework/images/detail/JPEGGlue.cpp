/*
 * Connects libjpeg decompression to the framework's CMedia input and its exception types. A source
 * manager is allocated once per decompressor from libjpeg's permanent pool. It refills a
 * 4,096-byte buffer from the media's current position and, once data runs out after the start,
 * supplies an end-of-image marker. The error manager formats and drops messages. On a fatal error
 * it records the message code and longjmps to the frame that set the manager's jump buffer, where
 * the code can be handed to ThrowJPEGError to pick an exception type.
 */
#include "framework/images/detail/JPEGGlue.h"

#include "framework/base/Exceptions.h"
#include "framework/files/Media.h"

#include <algorithm>
#include <cstring>
#include <initializer_list>

namespace NSHarrowen {

namespace {

// Both the size of the buffer allocated in SetJPEGMediaSource and the most each fill reads into
// it, so the two always agree.
constexpr size_t kBlockSize = 4096;

// ---- source manager -------------------------------------------------------

struct CJPEGMediaSource {
    // Must stay the first member: libjpeg holds only a pointer to pub as cinfo->src, and SourceOf
    // casts that pointer back to the whole struct.
    jpeg_source_mgr pub;
    CMedia* media;
    JOCTET* buffer;
    // Set by init_source and cleared after each fill, so a read of zero bytes can tell an empty
    // input (fatal) from a truncated one (a warning).
    boolean startOfFile;
};

CJPEGMediaSource* SourceOf(j_decompress_ptr cinfo)
{
    return reinterpret_cast<CJPEGMediaSource*>(cinfo->src);
}

// Reads what is left up to count bytes; answers the number read.
size_t ReadMediaBlock(CMedia& media, size_t count, JOCTET* buffer)
{
    // Bytes between the position and the end, clamped to 0 when the position lies past the size so
    // the subtraction cannot wrap; e.g. size 10000 at position 8192 leaves 1808, and n becomes
    // min(4096, 1808) = 1808.
    const uint32_t left = media.GetSize() - std::min(media.GetPosition(), media.GetSize());
    const uint32_t n = static_cast<uint32_t>(std::min<size_t>(count, left));
    if (n > 0)
        media.Read(n, buffer);
    return n;
}

void InitMediaSource(j_decompress_ptr cinfo)
{
    SourceOf(cinfo)->startOfFile = TRUE;
}

// Always answers TRUE, because this source never suspends; each call replaces the whole buffer
// content with the next block.
boolean FillMediaInputBuffer(j_decompress_ptr cinfo)
{
    CJPEGMediaSource* source = SourceOf(cinfo);
    size_t n = 0;
    bool failed = false;
    try {
        n = ReadMediaBlock(*source->media, kBlockSize, source->buffer);
    } catch (...) {
        // C++ exceptions must not cross libjpeg's frames: the failure goes on
        // as libjpeg's read error, which the picture's loader reports.
        failed = true;
    }
    // The jump happens here, after the handler has ended, so the longjmp inside ERREXIT does not
    // leave a catch block.
    if (failed)
        ERREXIT(cinfo, JERR_FILE_READ);
    // Zero bytes on the first fill means the media held nothing, which is fatal; on a later fill
    // it means truncated data.
    if (n == 0) {
        if (source->startOfFile)
            ERREXIT(cinfo, JERR_INPUT_EMPTY);
        WARNMS(cinfo, JWRN_JPEG_EOF);
        // An end-of-image marker: decoding ends here with what it has.
        source->buffer[0] = 0xFF;
        source->buffer[1] = JPEG_EOI;
        n = 2;
    }
    // The caller resumes at the buffer's start with n bytes: a real block, or the two marker
    // bytes.
    source->pub.next_input_byte = source->buffer;
    source->pub.bytes_in_buffer = n;
    source->startOfFile = FALSE;
    return TRUE;
}

// Walks through refills until the rest of the skip fits in the buffer; e.g. 100 bytes buffered and
// count 3000: 100 are dropped, a 4096-byte block is read, then 2900 are stepped over, leaving
// 1196.
void SkipMediaInputData(j_decompress_ptr cinfo, long count)
{
    // Zero and negative counts are ignored.
    if (count <= 0)
        return;
    jpeg_source_mgr* src = cinfo->src;
    size_t remaining = static_cast<size_t>(count);
    while (remaining > src->bytes_in_buffer) {
        remaining -= src->bytes_in_buffer;
        FillMediaInputBuffer(cinfo);
    }
    src->next_input_byte += remaining;
    src->bytes_in_buffer -= remaining;
}

// Nothing to release: the struct and its buffer come from libjpeg's permanent pool, which goes
// with the decompressor.
void TermMediaSource(j_decompress_ptr) { }

// ---- error manager --------------------------------------------------------

void JPEGOutputMessage(j_common_ptr cinfo)
{
    // Sized to libjpeg's message maximum, which JPEGFormatMessage also uses as its snprintf limit.
    char buffer[JMSG_LENGTH_MAX];
    (*cinfo->err->format_message)(cinfo, buffer); // formatted and dropped: the exception is the report
}

// Handles libjpeg's fatal errors without returning to libjpeg: records the code where the frame
// that set jump can read it, then jumps there. The cast relies on pub being the first member of
// CJPEGErrorManager.
void JPEGErrorExit(j_common_ptr cinfo)
{
    (*cinfo->err->output_message)(cinfo);
    auto* manager = reinterpret_cast<CJPEGErrorManager*>(cinfo->err);
    manager->code = cinfo->err->msg_code;
    std::longjmp(manager->jump, 1);
}

void JPEGEmitMessage(j_common_ptr cinfo, int level)
{
    jpeg_error_mgr* err = cinfo->err;
    // Warnings (negative level) are all counted, but only the first is output unless trace_level
    // is 3 or more; other messages are output when trace_level reaches their level.
    if (level < 0) {
        if (err->num_warnings == 0 || err->trace_level >= 3)
            (*err->output_message)(cinfo);
        ++err->num_warnings;
    } else if (err->trace_level >= level) {
        (*err->output_message)(cinfo);
    }
}

void JPEGFormatMessage(j_common_ptr cinfo, char* buffer)
{
    const jpeg_error_mgr* err = cinfo->err;
    const int code = err->msg_code;
    const char* text = nullptr;
    // Codes 1 to last_jpeg_message come from the standard table, codes in the add-on range from
    // the add-on table when one is set; anything else falls back to entry 0 of the standard table.
    if (code > 0 && code <= err->last_jpeg_message)
        text = err->jpeg_message_table[code];
    else if (err->addon_message_table != nullptr && code >= err->first_addon_message && code <= err->last_addon_message)
        text = err->addon_message_table[code - err->first_addon_message];
    if (text == nullptr)
        text = err->jpeg_message_table[0];
    const int* i = err->msg_parm.i;
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
    // libjpeg message texts take either one string argument or up to eight ints, so a "%s" in the
    // text selects the string form; snprintf truncates at JMSG_LENGTH_MAX.
    if (std::strstr(text, "%s") != nullptr)
        std::snprintf(buffer, JMSG_LENGTH_MAX, text, err->msg_parm.s);
    else
        std::snprintf(buffer, JMSG_LENGTH_MAX, text, i[0], i[1], i[2], i[3], i[4], i[5], i[6], i[7]);
#pragma GCC diagnostic pop
}

// Clears the warning count and message code between images decoded with the same decompressor.
void JPEGResetErrorManager(j_common_ptr cinfo)
{
    cinfo->err->num_warnings = 0;
    cinfo->err->msg_code = 0;
}

bool IsOneOf(int code, std::initializer_list<int> codes)
{
    return std::find(codes.begin(), codes.end(), code) != codes.end();
}

} // namespace

// Fills the standard fields with jpeg_std_error first, then replaces the five hooks with the ones
// above.
void InitJPEGErrorManager(CJPEGErrorManager& manager)
{
    jpeg_std_error(&manager.pub); // the library's standard message table, no add-on table
    manager.pub.error_exit = JPEGErrorExit;
    manager.pub.emit_message = JPEGEmitMessage;
    manager.pub.output_message = JPEGOutputMessage;
    manager.pub.format_message = JPEGFormatMessage;
    manager.pub.reset_error_mgr = JPEGResetErrorManager;
    // With trace level 0, JPEGEmitMessage passes on only level-0 messages and the first warning.
    manager.pub.trace_level = 0;
    manager.pub.num_warnings = 0;
    manager.code = 0;
}

void SetJPEGMediaSource(j_decompress_ptr cinfo, CMedia* media)
{
    // Allocates the struct and its buffer only when no source is set, so calling again on the same
    // decompressor reuses them and only rebinds the media and hooks.
    if (cinfo->src == nullptr) {
        auto* source = static_cast<CJPEGMediaSource*>((*cinfo->mem->alloc_small)(
            reinterpret_cast<j_common_ptr>(cinfo), JPOOL_PERMANENT, sizeof(CJPEGMediaSource)));
        source->buffer = static_cast<JOCTET*>(
            (*cinfo->mem->alloc_small)(reinterpret_cast<j_common_ptr>(cinfo), JPOOL_PERMANENT, kBlockSize));
        cinfo->src = &source->pub;
    }
    CJPEGMediaSource* source = SourceOf(cinfo);
    source->pub.init_source = InitMediaSource;
    source->pub.fill_input_buffer = FillMediaInputBuffer;
    source->pub.skip_input_data = SkipMediaInputData;
    source->pub.resync_to_restart = jpeg_resync_to_restart;
    source->pub.term_source = TermMediaSource;
    source->media = media;
    // An empty buffer makes libjpeg call fill_input_buffer on its first read, so decoding starts
    // at the media's current position.
    source->pub.bytes_in_buffer = 0;
    source->pub.next_input_byte = nullptr;
}

// The library's fatal errors sorted by what went wrong.
void ThrowJPEGError(int code)
{
    // Tests the lists in order: the bad-format list, then unsupported, out of memory, then the
    // internal-error list; a code in none of them, 0 included, throws XBase.
    if (IsOneOf(code, {JERR_BAD_DCTSIZE,       JERR_BAD_HUFF_TABLE,  JERR_BAD_IN_COLORSPACE, JERR_BAD_PROGRESSION,
                       JERR_BAD_PROG_SCRIPT,   JERR_BAD_SCAN_SCRIPT, JERR_COMPONENT_COUNT,   JERR_CONVERSION_NOTIMPL,
                       JERR_DAC_INDEX,         JERR_DAC_VALUE,       JERR_DHT_INDEX,         JERR_EMPTY_IMAGE,
                       JERR_EMS_READ,          JERR_EOI_EXPECTED,    JERR_FILE_READ,         JERR_INPUT_EMPTY,
                       JERR_INPUT_EOF,         JERR_NO_SOI,          JERR_QUANT_COMPONENTS,  JERR_QUANT_FEW_COLORS,
                       JERR_QUANT_MANY_COLORS, JERR_SOF_DUPLICATE,   JERR_SOF_NO_SOS,        JERR_SOI_DUPLICATE,
                       JERR_SOS_NO_SOF,        JERR_TFILE_CREATE,    JERR_TFILE_READ,        JERR_TFILE_SEEK,
                       JERR_TFILE_WRITE,       JERR_TOO_LITTLE_DATA, JERR_XMS_READ,          JERR_XMS_WRITE}))
        throw XJPegBadFormat();
    if (IsOneOf(code,
                {JERR_BAD_DCT_COEF, JERR_BAD_J_COLORSPACE, JERR_BAD_MCU_SIZE, JERR_BAD_POOL_ID, JERR_BAD_PRECISION,
                 JERR_BAD_VIRTUAL_ACCESS, JERR_BUFFER_SIZE, JERR_CANT_SUSPEND, JERR_CCIR601_NOTIMPL, JERR_DQT_INDEX,
                 JERR_FILE_WRITE, JERR_NOTIMPL, JERR_NOT_COMPILED, JERR_SOF_UNSUPPORTED, JERR_UNKNOWN_MARKER,
                 JERR_WIDTH_OVERFLOW}))
        throw XJPegUnsupportedFormat();
    if (code == JERR_OUT_OF_MEMORY)
        throw XJPegOutOfMemory();
    if (IsOneOf(code, {JERR_ARITH_NOTIMPL,      JERR_BAD_ALIGN_TYPE,    JERR_BAD_ALLOC_CHUNK,
                       JERR_BAD_BUFFER_MODE,    JERR_BAD_COMPONENT_ID,  JERR_BAD_LENGTH,
                       JERR_BAD_LIB_VERSION,    JERR_BAD_SAMPLING,      JERR_BAD_STATE,
                       JERR_BAD_STRUCT_SIZE,    JERR_EMS_WRITE,         JERR_FRACT_SAMPLE_NOTIMPL,
                       JERR_HUFF_CLEN_OVERFLOW, JERR_HUFF_MISSING_CODE, JERR_MISMATCHED_QUANT_TABLE,
                       JERR_MISSING_DATA,       JERR_MODE_CHANGE,       JERR_NO_BACKING_STORE,
                       JERR_NO_HUFF_TABLE,      JERR_NO_IMAGE,          JERR_NO_QUANT_TABLE,
                       JERR_VIRTUAL_BUG}))
        throw XJPegInternalError();
    throw XBase();
}

} // namespace NSHarrowen
