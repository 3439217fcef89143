/*
 * Turns raw 0 to 127 parameter values into display strings: note names, signed and halved numbers,
 * times, frequencies, frequency ratios and LFO rates. Each public function maps the value through
 * one formula, then picks the decimals and unit by the size of the result. The helpers in the
 * unnamed namespace do the shared ratio and time formatting. IntToString and FloatToString come
 * from NumberText.
 */
#include "panels/ParamTextFunctions.h"

#include "synth/protocol/NumberText.h"

#include <cmath>
#include <cstdlib>

namespace {

// Only positive numbers get a "+": 5 gives "+5", -3 gives "-3" and 0 gives "0".
std::string Signed(int32_t n)
{
    return n > 0 ? "+" + IntToString(n) : IntToString(n);
}

// Coarse counts semitones and fine counts 128ths of a semitone. For example, coarse 12 and fine 0
// give 2.0, and coarse 7 gives about 1.498.
double Ratio(int32_t coarse, int32_t fine)
{
    return std::pow(2.0, (coarse + fine / 128.0) / 12.0);
}

// m is the whole number nearest r, or nearest 1/r below 1, and e is its offset. r2 is the ratio
// one fine step toward m. For coarse 12 and fine 0: r = 2, m = 2 and e = 0, so both tests fail and
// the ratio shows as whole numbers.
bool RatioIsDecimal(int16_t coarse, int16_t fine, double r)
{
    double m = 0.0;
    double e = 0.0;
    double r2 = 0.0;
    if (r >= 1.0) {
        m = std::floor(r + 0.5);
        e = m - r;
        r2 = Ratio(coarse, e >= 0 ? fine + 1 : fine - 1);
    } else {
        const double inverse = 1.0 / r;
        m = std::floor(inverse + 0.5);
        e = m - inverse;
        r2 = 1.0 / Ratio(coarse, e <= 0 ? fine + 1 : fine - 1);
    }
    // Decimal when a neighbouring fine step lies closer to the whole number
    // or the whole number is not between the two steps.
    return std::fabs(m - r2) < std::fabs(e) || (m - r2) * e > 0;
}

std::string RatioText(int16_t coarse, int16_t fine, int decimals, const char* prefix)
{
    const double r = Ratio(coarse, fine);
    // Below 10 the ratio gets one more decimal: with decimals 1, r = 1.5 gives "x1.50".
    if (RatioIsDecimal(coarse, fine, r))
        return prefix + FloatToString(r, r < 10.0 ? decimals + 1 : decimals);
    // Above unity the text is "a:1", below it "1:b", and coarse 0 gives "1:1". For example, coarse
    // -12 rounds 1/r = 2 into "1:2".
    const auto a = static_cast<uint8_t>(coarse > 0 ? std::floor(r + 0.5) : 1.0);
    const auto b = static_cast<uint8_t>(coarse < 0 ? std::floor(1.0 / r + 0.5) : 1.0);
    return IntToString(a) + ":" + IntToString(b);
}

// Milliseconds below 10 ms with one decimal, below 1 s without, then
// seconds with `secondDecimals` below 10 s and `longDecimals` from there.
std::string TimeText(double seconds, const char* msUnit, int shortDecimals, int longDecimals)
{
    if (seconds < 0.01)
        return FloatToString(seconds * 1000.0, 1) + msUnit;
    if (seconds < 1.0)
        return FloatToString(seconds * 1000.0, 0) + msUnit;
    if (seconds < 10.0)
        return FloatToString(seconds, shortDecimals) + "s";
    return FloatToString(seconds, longDecimals) + "s";
}

} // namespace

std::string NoteText(int32_t note)
{
    static const char* const kNames[] = {"C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "Bb", "B"};
    // Octave -1 starts at note 0, so 60 gives "C4" and 0 gives "C-1". For negative notes,
    // subtracting 11 makes the division round down: -1 gives octave -2 and step 11, "B-2".
    const int32_t octave = note >= 0 ? note / 12 - 1 : (note - 11) / 12 - 1;
    const int32_t step = ((note % 12) + 12) % 12;
    return std::string(kNames[step]) + IntToString(octave);
}

std::string ParamTextRatio(int16_t coarse, int16_t fine, int decimals)
{
    return RatioText(coarse, fine, decimals, "x");
}

std::string ParamTextRatioPlain(int16_t coarse, int16_t fine, int decimals)
{
    return RatioText(coarse, fine, decimals, "");
}

std::string ParamTextOnOff(uint8_t v)
{
    return v == 0 ? "Off" : "On";
}

std::string ParamTextPhase(uint8_t v)
{
    // 64 maps to 0 degrees and 0 to -180. 127 gives trunc(63 * 2.8125) = 177.
    return IntToString(static_cast<int32_t>(std::trunc((v - 64) * 360.0 / 128.0)));
}

std::string ParamTextNumberOrOff(uint8_t v)
{
    return v == 0 ? "Off" : IntToString(v);
}

std::string ParamTextNoteName(uint8_t v)
{
    return NoteText(v);
}

std::string ParamTextKeyNote(uint8_t v)
{
    // Only value 64, "E4", gets the KEY mark.
    return v == 64 ? NoteText(v) + " KEY" : NoteText(v);
}

std::string ParamTextKeyNoteShifted(uint8_t v)
{
    // The shift moves the KEY mark to value 60, which gives "E4 KEY".
    const int32_t note = v + 4;
    return note == 64 ? NoteText(note) + " KEY" : NoteText(note);
}

std::string ParamTextNumberPlusOne(uint8_t v)
{
    return IntToString(v + 1);
}

std::string ParamTextNumber(uint8_t v)
{
    return IntToString(v);
}

std::string ParamTextNegated(uint8_t v)
{
    return v == 0 ? "0" : IntToString(-static_cast<int32_t>(v));
}

std::string ParamTextUnipolarHalf(uint8_t v)
{
    // Each step is a half: 5 gives "2.5". 127 is shown as "64" rather than "63.5".
    if (v == 127)
        return "64";
    return v % 2 != 0 ? IntToString(v / 2) + ".5" : IntToString(v / 2);
}

std::string ParamTextBipolar(uint8_t v)
{
    // 64 gives "0" and 0 gives "-64". 127 is shown as "+64" rather than "+63".
    return v == 127 ? "+64" : Signed(v - 64);
}

std::string ParamTextSigned(uint8_t v)
{
    return Signed(v - 64);
}

std::string ParamTextTime(uint8_t v)
{
    // Starts at 1 ms for value 0 and grows by 8% a step: value 60 is about 0.101 s, shown as
    // "101ms".
    return TimeText(0.001 * std::pow(1.08, v), "ms", 1, 0);
}

std::string ParamTextEnvTime(uint8_t v)
{
    const double t = 0.0005 * std::exp(0.0898189003583 * v) + 0.0002 * v;
    return TimeText(t, "m", 1, 1);
}

// For example, 440 gives "440Hz" and 2500 gives "2.50kHz".
std::string FrequencyTextA(double hertz)
{
    if (hertz < 1000.0)
        return FloatToString(hertz, 0) + "Hz";
    if (hertz < 10000.0)
        return FloatToString(hertz * 0.001, 2) + "kHz";
    return FloatToString(hertz * 0.001, 1) + "kHz";
}

std::string FrequencyTextB(double hertz)
{
    if (hertz < 100.0)
        return FloatToString(hertz, 2) + "Hz";
    if (hertz < 1000.0)
        return FloatToString(hertz, 1) + "Hz";
    if (hertz < 10000.0)
        return FloatToString(hertz * 0.001, 3) + "kHz";
    return FloatToString(hertz * 0.001, 2) + "kHz";
}

std::string ParamTextFreq(uint8_t v)
{
    // Value 65 gives 440 Hz, and each step is a semitone, so 77 gives 880 Hz.
    return FrequencyTextA(440.0 * std::pow(2.0, (v - 65) / 12.0));
}

std::string ParamTextFreqQuarterTone(uint8_t v)
{
    // Each step is a quarter tone, and value 107 gives 440 Hz. Below 100 Hz one decimal is kept.
    const double f = 440.0 * std::pow(2.0, (v - 107) / 24.0);
    return FloatToString(f, f < 100.0 ? 1 : 0) + "Hz";
}

std::string ParamTextFreq12To20k(uint8_t v)
{
    // Spans 12 Hz at 0 up to 12 * 1666 = 19992 Hz at 127, shown as "20.0kHz".
    return FrequencyTextA(12.0 * std::pow(1666.0, v / 127.0));
}

std::string ParamTextFreq20To16k(uint8_t v)
{
    return FrequencyTextA(20.0 * std::pow(800.0, v / 127.0));
}

std::string ParamTextFreq100To16k(uint8_t v)
{
    return FrequencyTextA(100.0 * std::pow(160.0, v / 127.0));
}

std::string ParamTextFreqFine(uint8_t note, uint8_t fine)
{
    // Note 69 with fine 64 gives 440 Hz, shown as "440.0Hz".
    return FrequencyTextB(440.0 * std::pow(2.0, (note - 69 + (fine - 64) / 128.0) / 12.0));
}

std::string ParamTextFreqHigh(uint8_t v)
{
    // Value 69 gives 1760 Hz, shown as "1.760kHz".
    return FrequencyTextB(1760.0 * std::pow(2.0, (v - 69) / 12.0));
}

std::string ParamTextPartialRatio(uint8_t v)
{
    // Four values to a semitone, each step 32/128 of one. For example, 48 is coarse 12, which
    // gives "x2:1"... rather "2:1", since whole ratios drop the prefix.
    return ParamTextRatio(static_cast<int16_t>(v / 4), static_cast<int16_t>((v % 4) * 32), 1);
}

std::string ParamTextCentred(uint8_t v)
{
    // Value 64 gives a ratio of 1, shown as "1:1".
    return ParamTextRatio(static_cast<int16_t>(v - 64), 0, 2);
}

std::string ParamTextKeyTrack(uint8_t v)
{
    if (v == 0)
        return "Off";
    if (v == 64)
        return "Key";
    if (v == 127)
        return "x2";
    // Other values are v/64: 32 gives "x0.50".
    return "x" + FloatToString(v / 64.0, 2);
}

std::string ParamTextKeyOrOff(uint8_t v)
{
    return v == 0 ? "Off" : "Key";
}

std::string ParamTextPercent(uint8_t v)
{
    // 0 gives "1%", and 127 gives (12573 >> 7) + 1 = "99%".
    return IntToString(((v * 99) >> 7) + 1) + "%";
}

std::string ParamTextCurve(uint8_t v)
{
    return v == 0 ? "Log" : v == 1 ? "Lin" : "Exp";
}

// Range 0 is a period in seconds taken from the rate. Ranges 1 and 2 are Hz that double every 12
// steps. Any result below 0.1 is shown as its reciprocal in seconds: range 1 with rate 0 gives
// 0.0159, shown as "62.9s".
std::string ParamTextLfoRate(uint8_t rate, uint8_t range)
{
    double x = 0.0;
    const char* unit = "Hz";
    if (range == 0) {
        x = 699.0506666667 / (rate + 1);
        unit = "s";
    } else if (range == 1) {
        x = 0.0159 * std::pow(2.0, rate / 12.0);
    } else {
        x = 0.2555 * std::pow(2.0, rate / 12.0);
    }
    if (x < 0.1)
        return FloatToString(1.0 / x, 1) + "s";
    if (x < 10.0)
        return FloatToString(x, 2) + unit;
    if (x < 100.0)
        return FloatToString(x, 1) + unit;
    return FloatToString(x, 0) + unit;
}

std::string ParamTextLfoRange(uint8_t v)
{
    return v == 0 ? "Sub" : v == 1 ? "Lo" : "Hi";
}

std::string ParamTextWave(uint8_t v)
{
    static const char* const kNames[] = {"Sine", "Tri", "Saw", "Sqr"};
    // Values past 3 all take the last name, so the index stays inside the table.
    return kNames[v < 3 ? v : 3];
}

std::string ParamTextWaveSawN(uint8_t v)
{
    static const char* const kNames[] = {"Sine", "Tri", "Saw", "SawN", "Sqr"};
    return kNames[v < 4 ? v : 4];
}

std::string ParamTextPlusMinus(uint8_t v)
{
    if (v == 0)
        return "0";
    if (v == 127)
        return std::string(kPlusMinusSign) + "64";
    return std::string(kPlusMinusSign) + FloatToString(v / 2.0, 1);
}

std::string ParamTextGainDb(uint8_t v)
{
    // 127 counts as 128, so the ends are -18.0 dB and +18.0 dB, and 64 gives 0.0 dB.
    const int32_t u = v == 127 ? 128 : v;
    return FloatToString((u - 64) * 0.28125, 1) + "dB";
}

std::string ParamTextFactor(uint8_t v)
{
    // 0 gives x0.25 and 64 gives x1.00. 127 is pinned to x4.00.
    const double r = v == 127 ? 4.0 : 0.25 * std::pow(16.0, v / 128.0);
    return "x" + FloatToString(r, 2);
}

std::string ParamTextByPolarity(uint8_t v, uint8_t polarity)
{
    // A nonzero second value selects the unipolar text.
    return polarity != 0 ? ParamTextUnipolarHalf(v) : ParamTextBipolar(v);
}

std::string ParamTextPolarity(uint8_t v)
{
    return v == 0 ? "Bipolar" : "Unipolar";
}

std::string ParamTextTrigGate(uint8_t v)
{
    return v == 0 ? "Trig" : "Gate";
}

std::string ParamTextGoStop(uint8_t v)
{
    return v == 0 ? "Go" : "Stop";
}
