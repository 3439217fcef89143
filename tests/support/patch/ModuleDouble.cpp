/*
 * CModuleDouble is a view that stands in for a module panel. It takes its parameter count, maxima,
 * defaults, jacks, custom value count, load words and short name from a CBuildModule, and keeps
 * name, parameter values and custom bytes of its own. Jack and parameter centres are computed from
 * its frame, and Draw paints a plain panel with its name and jack squares. CModuleServicesDouble
 * installs itself as the global module services for its lifetime. It builds modules from the
 * shared module catalogue and keeps non-owning pointers to each cable renderer it hands out.
 */
#include "tests/support/patch/ModuleDouble.h"
#include "tests/support/ModuleTables.h"

#include "framework/windows/ABCWindow.h"
#include "framework/drawing/Canvas.h"
#include "framework/drawing/FontSpec.h"
#include "modules/ModuleCatalogueContent.h"
#include "panels/ModuleCatalogue.h"
#include "patch/PatchError.h"
#include "tests/support/patch/CableRenderDouble.h"

#include <algorithm>

namespace testsupport {

namespace {

// jack.jack numbers only the jacks of one direction, so specs of that direction are counted in the
// builder's order. With jacks In, Out, In, Out, output jack 1 is the fourth spec. The result is
// null when there are fewer.
const JackSpec* FindJack(const CBuildModule& builder, const JackAddress& jack)
{
    const JackDirection direction = jack.IsOutput() ? JackDirection::Output : JackDirection::Input;
    uint8_t seen = 0;
    for (const JackSpec& spec : builder.GetJacks()) {
        // seen++ compares the count before the increment, so the first matching spec is number 0.
        if (spec.direction == direction && seen++ == jack.jack) {
            return &spec;
        }
    }
    return nullptr;
}

} // namespace

// custom_ starts as one zero byte per custom value of the type.
CModuleDouble::CModuleDouble(const CBuildModule& builder, uint8_t displayKind)
    : builder_(builder), displayKind_(displayKind), name_(builder.GetShortName()),
      values_(testsupport::Defaults(builder)), custom_(builder.GetLoadRecord().CustomValueCount(), 0)
{
    // The defaults are padded with zeros or cut to the parameter count, so values_ has exactly one
    // entry per parameter.
    values_.resize(builder.GetParamCount());
    // Gives the frame its width and height from the start.
    SetGridPosition(0, 0);
}

uint8_t CModuleDouble::GetTypeId() const
{
    return builder_.GetTypeId();
}

uint8_t CModuleDouble::GetHeight() const
{
    return builder_.GetHeight();
}

void CModuleDouble::SetGridPosition(uint8_t column, uint8_t row)
{
    column_ = column;
    row_ = row;
    const NSHarrowen::CRect old = GetFrame();
    // Only the frame's size follows the type: its left and top stay, its width is kColumnWidth and
    // its height is GetHeight() rows. A module 3 rows high is 3 * kRowHeight tall. Column and row
    // are kept but do not move the frame.
    SetFrame(NSHarrowen::CRect(old.left, old.top, old.left + kColumnWidth, old.top + GetHeight() * kRowHeight));
}

void CModuleDouble::SetName(const std::string& name)
{
    // A name of exactly kMaxModuleName characters is accepted; a longer one throws and leaves the
    // old name.
    if (name.size() > kMaxModuleName) {
        throw XPOutOfRange(PatchErrorCode::kInvalidModuleName);
    }
    name_ = name;
}

uint8_t CModuleDouble::GetParamCount() const
{
    return builder_.GetParamCount();
}

uint8_t CModuleDouble::GetParamValue(uint8_t param) const
{
    // Reading an index past the last parameter gives 0, while SetParamValue throws for the same
    // index.
    return param < values_.size() ? values_[param] : 0;
}

void CModuleDouble::SetParamValue(uint8_t param, uint8_t value)
{
    if (param >= values_.size()) {
        throw XPDontExist(PatchErrorCode::kParameterDoesNotExist);
    }
    // The maximum is inclusive, and nothing is stored when a check throws.
    if (value > builder_.GetParamMax(param)) {
        throw XPOutOfRange(PatchErrorCode::kParamValueOutOfRange);
    }
    values_[param] = value;
}

bool CModuleDouble::IsMorphable(uint8_t param) const
{
    // An index past the last parameter is not morphable and is never passed to the builder.
    return param < values_.size() && builder_.IsMorphAllowed(param);
}

uint8_t CModuleDouble::NextParam(uint8_t param) const
{
    return builder_.NextByOrderList(param);
}

uint8_t CModuleDouble::PreviousParam(uint8_t param) const
{
    return builder_.PreviousByOrderList(param);
}

uint8_t CModuleDouble::GetCustomValueCount() const
{
    return builder_.GetLoadRecord().CustomValueCount();
}

void CModuleDouble::ReadCustomData(std::span<const uint8_t> data)
{
    // Too little data throws and leaves custom_ as it was; bytes beyond the custom count are
    // ignored.
    if (data.size() < custom_.size()) {
        throw XPIncompleteData(PatchErrorCode::kIncompleteCustomData);
    }
    std::copy_n(data.begin(), custom_.size(), custom_.begin());
}

uint8_t CModuleDouble::GetJackCount(bool output) const
{
    return builder_.GetJackCount(output ? JackDirection::Output : JackDirection::Input);
}

uint8_t CModuleDouble::GetJackSignalKind(const JackAddress& jack) const
{
    const JackSpec* spec = FindJack(builder_, jack);
    // A jack the type lacks reports signal kind 0.
    return spec == nullptr ? 0 : static_cast<uint8_t>(spec->kind);
}

NSHarrowen::CPoint CModuleDouble::GetJackCenter(const JackAddress& jack) const
{
    const JackSpec* spec = FindJack(builder_, jack);
    const NSHarrowen::CRect frame = GetFrame();
    if (spec == nullptr) {
        // A jack the type lacks is placed at the frame's top-left corner.
        return frame.TopLeft();
    }
    // The centre is the spec position plus 6 in each direction from the frame's corner: with
    // frame.left 100 and spec.x 20, x is 126.
    return NSHarrowen::CPoint(static_cast<int16_t>(frame.left + spec->x + 6),
                              static_cast<int16_t>(frame.top + spec->y + 6));
}

NSHarrowen::CPoint CModuleDouble::GetParamCenter(uint8_t param) const
{
    const NSHarrowen::CRect frame = GetFrame();
    // Parameters lie six to a row, 36 apart from x = 40. The row offset is (param / 6) * 12 taken
    // modulo the frame height, and max() avoids a modulo by zero for a zero-height frame. For
    // parameter 13 and a 60-high frame: x = left + 40 + 1 * 36 = left + 76, y = top + 8 + 24 % 60
    // = top + 32.
    return NSHarrowen::CPoint(
        static_cast<int16_t>(frame.left + 40 + (param % 6) * 36),
        static_cast<int16_t>(frame.top + 8 + (param / 6) * 12 % std::max<int>(1, frame.Height())));
}

std::array<uint16_t, 10> CModuleDouble::GetLoadWords() const
{
    return builder_.GetLoadRecord().words;
}

std::unique_ptr<CModuleInterface> CModuleDouble::Clone() const
{
    // The copy is built on the same builder, so it shares the type's tables. Its pending flags,
    // selection, meter values and tracking count start fresh rather than being copied.
    auto clone = std::make_unique<CModuleDouble>(builder_, displayKind_);
    clone->index_ = index_;
    clone->area_ = area_;
    // SetGridPosition sets column and row and sizes the new frame.
    clone->SetGridPosition(column_, row_);
    clone->name_ = name_;
    clone->values_ = values_;
    clone->custom_ = custom_;
    return clone;
}

std::string CModuleDouble::GetParamDisplayText(uint8_t param) const
{
    // This adapter lets the builder read the module's other parameter values while it formats this
    // one.
    class Values final : public CParamValueSourceInterface {
    public:
        explicit Values(const CModuleDouble& module) : module_(module) { }
        uint8_t GetParamValue(uint8_t paramIndex) const override { return module_.GetParamValue(paramIndex); }

    private:
        const CModuleDouble& module_;
    };
    return builder_.FormatParamValue(param, GetParamValue(param), Values(*this));
}

std::string CModuleDouble::FormatScaledValue(uint8_t param) const
{
    const uint8_t max = builder_.GetParamMax(param);
    // The value is scaled from 0..max to 0..127, rounding down: value 32 of max 64 gives 32 * 127
    // / 64 = 63. A maximum of 0 gives 0.
    const unsigned scaled = max == 0 ? 0 : GetParamValue(param) * 127u / max;
    return std::to_string(scaled);
}

void CModuleDouble::Draw()
{
    NSHarrowen::CABCWindow* window = GetWindow();
    if (window == nullptr) {
        // A module outside any window draws nothing.
        return;
    }
    NSHarrowen::CCanvas canvas(window);
    NSHarrowen::CRect frame = GetFrame();
    // An opaque view paints its whole frame: the gap between panels too.
    canvas.FillRect(frame, NSHarrowen::CColor(0x2000, 0x2000, 0x2000));
    // The inner panel is 2 pixels narrower and 1 shorter, so a strip of the darker fill shows at
    // its right and bottom edges.
    frame.right = static_cast<int16_t>(frame.right - 2);
    frame.bottom = static_cast<int16_t>(frame.bottom - 1);
    canvas.FillRect(frame, NSHarrowen::CColor(0xC000, 0xC800, 0xD000));
    // A selected module gets a red outline, any other a black one.
    canvas.FrameRect(frame, selected_ ? NSHarrowen::CColor(0xFFFF, 0, 0) : NSHarrowen::kBlack);
    NSHarrowen::CRect title(frame.left + 2, frame.top + 1, frame.left + 120, frame.top + 14);
    canvas.DrawStringInRect(title, name_.c_str(), NSHarrowen::CFontSpec("Arial", 8), NSHarrowen::kBlack);
    for (const bool output : {false, true}) {
        for (uint8_t jack = 0; jack < GetJackCount(output); ++jack) {
            const NSHarrowen::CPoint centre = GetJackCenter(JackAddress{index_, jack, uint8_t(output ? 1 : 0)});
            // Each jack is an 8 by 8 square around its centre, orange for outputs and black for
            // inputs.
            canvas.FillRect(NSHarrowen::CRect(centre.x - 4, centre.y - 4, centre.x + 4, centre.y + 4),
                            output ? NSHarrowen::CColor(0xFFFF, 0x8000, 0) : NSHarrowen::kBlack);
        }
    }
}

// previous_ is read before this object installs itself; it is null when no module services were
// installed.
CModuleServicesDouble::CModuleServicesDouble() : previous_(HasModuleServices() ? &GetModuleServices() : nullptr)
{
    SetModuleServices(this);
}

CModuleServicesDouble::~CModuleServicesDouble()
{
    // The earlier services come back only while this object is still the installed one.
    if (HasModuleServices() && &GetModuleServices() == this) {
        SetModuleServices(previous_);
    }
}

std::unique_ptr<CModuleInterface> CModuleServicesDouble::CreateModule(uint8_t typeId) const
{
    const CBuildModule& builder = GetSharedModuleCatalogue().GetBuilder(typeId);
    const auto kind = displayKinds_.find(typeId);
    // A type given no display kind through SetDisplayKind gets kind 0.
    return std::make_unique<CModuleDouble>(builder, kind == displayKinds_.end() ? 0 : kind->second);
}

size_t CModuleServicesDouble::GetTabCount() const
{
    return GetSharedModuleCatalogue().GetTabCount();
}

std::string CModuleServicesDouble::GetTabName(size_t tab) const
{
    return GetSharedModuleCatalogue().GetTabName(tab);
}

std::vector<uint8_t> CModuleServicesDouble::GetTabTypes(size_t tab) const
{
    return GetSharedModuleCatalogue().GetTabTypes(tab);
}

std::string CModuleServicesDouble::GetTypeName(uint8_t typeId) const
{
    const CBuildModule* builder = GetSharedModuleCatalogue().FindBuilder(typeId);
    // A type id the catalogue does not know gives an empty name.
    return builder ? builder->GetShortName() : std::string();
}

std::unique_ptr<CCableRenderListInterface> CModuleServicesDouble::CreateCableRenderer() const
{
    auto renderer = std::make_unique<CCableRenderDouble>();
    // Ownership goes to the caller, and only a raw pointer is kept. GetCableRenderer(n) finds
    // renderers in the order they were requested.
    renderers_.push_back(renderer.get());
    return renderer;
}

} // namespace testsupport
