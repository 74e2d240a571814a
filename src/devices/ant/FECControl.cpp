/*
 * Holds the pages waiting for the trainer and hands them to the owner one at a time. Most
 * operations edit the queue and then call next, which gives a page only while none is in flight.
 * The owner answers with transferCompleted, which frees the slot, or transferFailed, which repeats
 * the page until its third failure. The wanted mode, the pause flag and the capabilities are kept
 * apart from the queue, so pages can be rebuilt after a reconnect, a resume or a change in what
 * the trainer supports.
 */
#include "devices/ant/FECControl.h"

#include <algorithm>

namespace tarvik {

// Compares only the value its kind uses, so a leftover number in the other field makes no
// difference.
bool FECControl::Mode::operator==(const Mode& other) const
{
    if (kind != other.kind)
        return false;
    return kind == Kind::power ? watts == other.watts : fraction == other.fraction;
}

FECControl::FECControl(ControlCommandTrace trace) : trace(std::move(trace)) {}

void FECControl::removeQueued(std::initializer_list<std::uint8_t> pageNumbers)
{
    // Byte 0 of a page is its number. The page in flight is no longer in the queue and is not
    // recalled.
    std::erase_if(queue, [&](const ANTPage& queued) {
        return std::find(pageNumbers.begin(), pageNumbers.end(), queued[0]) != pageNumbers.end();
    });
}

void FECControl::sendNow(const ANTPage& page)
{
    inFlight = page;
    attempts = 1;
    trace.sent(page);
}

void FECControl::enqueue(const ANTPage& page)
{
    removeQueued({page[0]});
    queue.push_back(page);
}

void FECControl::enqueueMode(const Mode& mode)
{
    // Both pages set the load, so an older one left waiting could undo the newer. A queued wind
    // page stays, since windSent would keep it from being queued again.
    removeQueued({FECPage::targetPowerPage, FECPage::trackResistancePage});
    if (mode.kind == Mode::Kind::power) {
        queue.push_back(FECPage::targetPower(mode.watts));
        return;
    }
    // Unknown capabilities count as simulating, so a grade can go out before the trainer has
    // answered.
    if (!capabilities || capabilities->simulation) {
        if (!windSent) {
            windSent = true;
            // No wind resistance, no wind, drafting factor 1: the grade alone sets the load.
            queue.push_back(FECPage::windResistance(0, 0, 1));
        }
        queue.push_back(FECPage::trackResistance(mode.fraction, 0));
    } else {
        // A trainer that cannot simulate rides the grade unloaded.
        queue.push_back(FECPage::targetPower(0));
    }
}

std::optional<ANTPage> FECControl::next()
{
    if (inFlight || queue.empty())
        return std::nullopt;
    // A copy, because erasing the front would leave a reference to it pointing at the wrong page
    // or at none.
    const ANTPage page = queue.front();
    queue.erase(queue.begin());
    sendNow(page);
    return page;
}

std::optional<ANTPage> FECControl::connected()
{
    queue.clear();
    // Must come before enqueueMode, which otherwise leaves out the wind page.
    windSent = false;
    inFlight.reset();
    attempts = 0;
    if (rider)
        enqueue(FECPage::userConfiguration(rider->riderKG, rider->bikeKG, wheelDiameterM));
    enqueue(FECPage::capabilitiesRequest);
    if (paused)
        enqueue(FECPage::targetPower(0));
    else if (lastMode)
        enqueueMode(*lastMode);
    return next();
}

std::optional<ANTPage> FECControl::received(const FECPage::Capabilities& newCapabilities)
{
    // Read before the new value overwrites it. With nothing known yet, a first page that reports
    // simulation is no change and sends nothing.
    const bool simulatedBefore = !capabilities || capabilities->simulation;
    capabilities = newCapabilities;
    // Only a grade depends on simulation. While paused nothing is queued, but the stored
    // capabilities decide what resumeTraining sends.
    if (simulatedBefore == newCapabilities.simulation || paused || !lastMode || lastMode->kind != Mode::Kind::grade)
        return std::nullopt;
    enqueueMode(*lastMode);
    return next();
}

std::optional<ANTPage> FECControl::received(const FECPage::CommandStatus& status)
{
    using Result = FECPage::CommandStatus::Result;
    if (!status.result || *status.result == Result::pass || *status.result == Result::pending)
        return std::nullopt;
    // A page of just its number is enough to name the command in the trace, without a value.
    const std::uint8_t command[] = {status.lastCommand};
    trace.write("fec " + ControlCommandTrace::describe(command, ControlCommandTrace::Link::fec).text + " status=" + std::string(toString(*status.result)));

    if (status.lastCommand != FECPage::trackResistancePage || *status.result != Result::notSupported)
        return std::nullopt;
    // Goes through the other overload, whose comparison then sees simulation change from assumed
    // to absent and requeues a grade as zero watts.
    if (!capabilities)
        return received(FECPage::Capabilities {std::nullopt, true, true, false});
    if (capabilities->simulation) {
        FECPage::Capabilities withoutSimulation = *capabilities;
        withoutSimulation.simulation = false;
        return received(withoutSimulation);
    }
    return std::nullopt;
}

std::optional<ANTPage> FECControl::transferCompleted()
{
    if (inFlight)
        trace.answered(true, "ack");
    inFlight.reset();
    if (queue.empty())
        return std::nullopt;
    return next();
}

std::optional<ANTPage> FECControl::transferFailed()
{
    if (!inFlight)
        return std::nullopt;
    // Built before attempts goes up, so it names the send that failed: 1, 2, then 3 with
    // "dropped".
    std::string result = "failed attempt=" + std::to_string(attempts);
    if (attempts >= 3)
        result += " dropped";
    trace.answered(false, result);
    if (attempts >= 3) {
        inFlight.reset();
        return next();
    }
    attempts += 1;
    trace.sent(*inFlight);
    return inFlight;
}

std::optional<ANTPage> FECControl::end()
{
    lastMode.reset();
    paused = false;
    // Rider weights and a capabilities request stay queued, as they do not set a load.
    removeQueued({FECPage::basicResistancePage, FECPage::targetPowerPage, FECPage::windResistancePage,
                  FECPage::trackResistancePage});
    enqueue(FECPage::basicResistance(0));
    return next();
}

std::optional<ANTPage> FECControl::setErgTarget(int watts)
{
    // Stored even while paused, so that resuming applies the newest target.
    lastMode = Mode::power(watts);
    if (paused)
        return std::nullopt;
    enqueueMode(*lastMode);
    return next();
}

std::optional<ANTPage> FECControl::setSimulation(double grade)
{
    lastMode = Mode::grade(grade);
    if (paused)
        return std::nullopt;
    enqueueMode(*lastMode);
    return next();
}

std::optional<ANTPage> FECControl::pauseTraining()
{
    paused = true;
    // Replaces only a queued target power page. A waiting track resistance page stays ahead, so
    // zero watts is still the last to arrive.
    enqueue(FECPage::targetPower(0));
    return next();
}

std::optional<ANTPage> FECControl::resumeTraining()
{
    if (!paused)
        return std::nullopt;
    paused = false;
    if (lastMode)
        enqueueMode(*lastMode);
    return next();
}

std::optional<ANTPage> FECControl::configureRider(double riderKG, double bikeKG)
{
    rider = Rider {riderKG, bikeKG};
    enqueue(FECPage::userConfiguration(riderKG, bikeKG, wheelDiameterM));
    return next();
}

} // namespace tarvik
