// The COM numbers the program offers, mapped to Linux serial devices: the settings section's
// own lines first, then the other present devices for the free numbers, and the texts of a
// port that cannot be set up or whose line fails.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace torvane {

class SettingsText;

inline constexpr int kComPortCount = 20;
// HKEY_LOCAL_MACHINE, lines such as COM1=/dev/ttyUSB0; read, never written.
inline constexpr std::string_view kPortsKeyPath = "SoftWare\\ \\Torvane\\Ports";

struct ConfiguredPort {
    int com = 0;  // 1 to 20
    std::string device;
};

// COMn's device path at index n - 1; empty where no device is mapped.
using PortMap = std::array<std::string, kComPortCount>;

// The section's COM1 to COM20 lines that name a device.
std::vector<ConfiguredPort> ReadConfiguredPorts(const SettingsText& settings);

// Configured numbers keep their paths; each free number, ascending, takes the next present
// device not configured, in the order ttyUSB*, ttyACM*, others, ttyS*, each by its number.
PortMap BuildPortMap(const std::vector<ConfiguredPort>& configured,
                     std::vector<std::string> present);

// Present devices in the order the free numbers take them.
void SortByPortOrder(std::vector<std::string>& devices);

enum class PortProblem {
    Unmapped,          // no device for COMn
    Missing,           // the device does not exist (cable unplugged)
    InUse,             // another program holds it
    PermissionDenied,  // the user may not open it
    Other,             // the system's own text follows
    LineFailed,        // the open line failed (hang-up, device gone); the system's text follows
};

// The message of a port that cannot be set up, or whose line fails while open, naming COMn
// and the device.
std::string PortProblemText(PortProblem problem, int com, std::string_view device,
                            std::string_view systemText, std::uint8_t language);

}  // namespace torvane
