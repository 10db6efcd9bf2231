#pragma once

namespace orvane {

// Where the machine takes its power from now.
class PowerStatus {
public:
    virtual ~PowerStatus() = default;
    // True only when the system says it runs on its battery; mains power
    // and a source it does not know count as not.
    virtual bool OnBattery() = 0;
};

}  // namespace orvane
