/*
 * Collects one frame's costs in current_ until EndFrame completes them, writes them out if a file
 * is open and stores them in a ring. AddPhysics and AddRender therefore belong before the EndFrame
 * of the frame they measure. Ago and Fps read closed frames only.
 */
#include "platform/os/FrameStats.h"

#include <cerrno>
#include <cstring>

#include "platform/os/Log.h"

namespace hh {

FrameStats::~FrameStats() {
    if (file_) std::fclose(file_);
}

bool FrameStats::WriteTo(const std::string& path) {
    if (file_) std::fclose(file_);
    file_ = std::fopen(path.c_str(), "w");
    if (!file_) {
        Log::Error("cannot write the frame statistics to " + path + ": " + std::strerror(errno));
        return false;
    }
    std::fputs("# frame frame_ms physics_ms steps render_ms draw_calls bodies objects\n", file_);
    return true;
}

void FrameStats::AddPhysics(double seconds) { current_.physicsMs += static_cast<float>(seconds * 1000.0); }

void FrameStats::AddRender(double seconds, int drawCalls) {
    current_.renderMs += static_cast<float>(seconds * 1000.0);
    current_.drawCalls += drawCalls;
}

void FrameStats::EndFrame(double frameSeconds, int steps, int bodies, int objects) {
    current_.frameMs = static_cast<float>(frameSeconds * 1000.0);
    current_.steps = steps;
    current_.bodies = bodies;
    current_.objects = objects;
    if (file_)
        std::fprintf(file_, "%ld %.3f %.3f %d %.3f %d %d %d\n", count_, current_.frameMs, current_.physicsMs,
                     current_.steps, current_.renderMs, current_.drawCalls, bodies, objects);
    // next_ is the slot to overwrite, so a full ring loses its oldest frame.
    history_[static_cast<size_t>(next_)] = current_;
    next_ = (next_ + 1) % kHistory;
    ++count_;
    current_ = {};
}

const FrameStats::Frame& FrameStats::Ago(int frames) const {
    // Adding kHistory keeps the index from going negative: with next_ at 0 and frames 0, -1 % 240
    // is -1, which becomes 239.
    const int index = ((next_ - 1 - frames) % kHistory + kHistory) % kHistory;
    return history_[static_cast<size_t>(index)];
}

// Walks back from the newest frame until a second is covered: at 16 ms a frame, 63 frames make
// 1008 ms and give 62.5. With no time recorded the result is 0.
float FrameStats::Fps() const {
    float spent = 0.0f;
    int frames = 0;
    while (frames < Count() && spent < 1000.0f) spent += Ago(frames++).frameMs;
    return spent > 0.0f ? 1000.0f * static_cast<float>(frames) / spent : 0.0f;
}

}  // namespace hh
