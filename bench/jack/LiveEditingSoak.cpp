// live-editing-soak: Patchora on a virtual X server, edited by real X input
// for some minutes with seeded random edits in the window of slot A of
// simsynthd on a bad cable (--lossy), over the MIDI server the environment
// names (JACK_DEFAULT_SERVER: see live-editing-soak.sh). Once the edits that
// wait for the synthesizer are through, it prints every difference between
// the window's patch and the slot's, and the figures: the longest wait of
// the queue while contact held and what one lost message cost.
//
//   live-editing-soak MINUTES SEED DROP,SPOIL,SEED [KEEP_FOLDER]
//
// Ends with 0 when the window and the slot agree, 1 when they differ, 2 when
// the run could not be made.
#include "LostMessageCosts.h"
#include "tests/desktop/soak/LiveSoak.h"
#include "tests/integration/soak/PatchDifferences.h"

#include <X11/Xlib.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

using namespace std::chrono_literals;

void PrintCosts(const firsthour::ScenarioSession& session)
{
    const soak::LostMessageCosts costs = soak::LostMessageCosts::Read(session.SynthLog());
    std::printf("the cable: to the synthesizer %d lost, %d spoilt; from it %d lost, %d spoilt\n", costs.lostTo,
                costs.spoiltTo, costs.lostFrom, costs.spoiltFrom);
    std::printf("a message lost on its way to the synthesizer, until it came again: %s\n",
                soak::Summary(costs.toSynthMs).c_str());
    std::printf("an answer lost on its way back, until the editor asked again: %s\n",
                soak::Summary(costs.answersMs).c_str());
    std::printf("an identify reply lost, until the next ping: %s\n", soak::Summary(costs.pingsMs).c_str());
    std::printf("live values of a turn lost (never asked again; a later value stands in): %d\n", costs.liveLost);
    std::printf("other messages lost and never sent again: %d\n", costs.neverRepeated);
    const std::string said = session.SynthOutput();
    if (const size_t at = said.rfind("simsynthd: the cable"); at != std::string::npos)
        std::printf("%s", said.substr(at).c_str());
}

// A window that goes between a listing of the screen's windows and the look
// at it (a menu closing) is no error of the soak: Xlib's own handler would
// end the program, while the desktop's calls see the failed look.
int IgnoreVanishedWindows(Display*, XErrorEvent* error)
{
    if (error->error_code != BadWindow && error->error_code != BadDrawable)
        std::fprintf(stderr, "X error %d (request %d)\n", error->error_code, error->request_code);
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    XSetErrorHandler(IgnoreVanishedWindows);
    if (argc < 4) {
        std::fprintf(stderr, "usage: live-editing-soak MINUTES SEED DROP,SPOIL,SEED [KEEP_FOLDER]\n");
        return 2;
    }
    const double minutes = std::atof(argv[1]);
    soak::LiveSoak soak(static_cast<unsigned>(std::atoi(argv[2])), argv[3]);
    std::string why;
    if (!soak.Start(why)) {
        std::printf("the soak could not start: %s\n", why.c_str());
        return 2;
    }
    std::printf("editing for %.1f minutes on a cable losing and spoiling %s\n", minutes, argv[3]);
    std::fflush(stdout);
    soak.Edit(std::chrono::seconds(static_cast<long>(minutes * 60)));
    if (!soak.Drain(300s))
        std::printf("edits still waited after 300 s\n");
    sim::SimPatch window, synth;
    int verdict = 2;
    if (!soak.Fetch(window, synth, why)) {
        std::printf("%s\n", why.c_str());
    } else {
        soak.PrintSummary(window);
        const std::vector<std::string> differences = soak::PatchDifferences(window, synth);
        std::printf("differences between the window and the synthesizer's slot A: %zu%s\n", differences.size(),
                    soak::Listed(differences).c_str());
        verdict = differences.empty() ? 0 : 1;
    }
    soak.Stop(); // simsynthd says what its cable did as it ends
    PrintCosts(soak.Session());
    if (argc > 4)
        soak.Keep(argv[4]);
    return verdict;
}
