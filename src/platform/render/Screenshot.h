#pragma once
#include <string>
#include <vector>

namespace hh {

class RenderDevice;

// One PNG of the frame drawn when the real-time clock reaches a given second (--screenshot FILE --at S).
class Screenshot {
public:
    Screenshot() = default;
    Screenshot(std::string file, float atSeconds) : file_(std::move(file)), at_(atSeconds) {}

    bool Wanted() const { return !file_.empty() && !taken_; }
    // True in the first frame whose real time has reached the moment.
    bool DueAt(float realtimeSeconds) const { return Wanted() && realtimeSeconds + 1e-5f >= at_; }
    // Call after drawing and before presenting. Writes once; logs and gives up when it cannot.
    void TakeIfDue(RenderDevice& device, float realtimeSeconds);
    bool Taken() const { return taken_; }

    // Reads a PNG back as straight-alpha RGBA8 rows from the top (tests, tools).
    static bool ReadPng(const std::string& path, int& width, int& height, std::vector<unsigned char>& rgba);

private:
    std::string file_;
    float at_ = 0.0f;
    bool taken_ = false;
};

}  // namespace hh
