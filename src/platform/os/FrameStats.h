#pragma once
#include <array>
#include <cstdio>
#include <string>

namespace hh {

// What each frame of the loop cost: its wall-clock length, the part spent in physics and in drawing, the
// draw calls, physics bodies and objects. Kept for the last frames (the F3 overlay's graph) and, when asked,
// written to a file one line a frame (--frame-stats), for measuring.
class FrameStats {
public:
    static constexpr int kHistory = 240;

    struct Frame {
        float frameMs = 0.0f;    // from the start of the previous frame to the start of this one
        float physicsMs = 0.0f;  // fixed steps, all scenes
        int steps = 0;
        float renderMs = 0.0f;  // drawing and presenting (0 for a headless frame that draws nothing)
        int drawCalls = 0;
        int bodies = 0;
        int objects = 0;
    };

    FrameStats() = default;
    ~FrameStats();
    FrameStats(const FrameStats&) = delete;
    FrameStats& operator=(const FrameStats&) = delete;

    // Writes every following frame to the file (a header line first). False (and logs why) when it cannot.
    bool WriteTo(const std::string& path);

    void AddPhysics(double seconds);
    // Drawing the frame took this long, in this many draw calls.
    void AddRender(double seconds, int drawCalls);
    // Closes the frame: its length, its physics steps and what lived in it.
    void EndFrame(double frameSeconds, int steps, int bodies, int objects);

    // A past frame: 0 the last one closed, up to kHistory - 1.
    const Frame& Ago(int frames) const;
    int Count() const { return count_ < kHistory ? count_ : kHistory; }
    // Frames per second over the last second of frames (at most kHistory of them).
    float Fps() const;

private:
    std::array<Frame, kHistory> history_{};
    Frame current_{};
    int next_ = 0;
    long count_ = 0;
    std::FILE* file_ = nullptr;
};

}  // namespace hh
