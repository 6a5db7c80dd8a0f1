// COM numbers to serial devices, and the texts of a port that cannot be set up or fails.
#include "core/PortMap.h"

#include <algorithm>
#include <tuple>

#include "core/Settings.h"

namespace torvane {
namespace {

// Order class, name stem and trailing number of a device path such as /dev/ttyUSB3.
std::tuple<int, std::string, long, std::string> OrderKey(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    // Only the part after the last "/" counts, and its run of trailing digits is split off as the
    // number: "/dev/ttyUSB3" gives stem "ttyUSB" and number 3.
    const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    std::size_t digits = name.size();
    while (digits > 0 && name[digits - 1] >= '0' && name[digits - 1] <= '9') {
        --digits;
    }
    const std::string stem = name.substr(0, digits);
    long number = -1;
    // Runs of up to 8 digits are read as a number, which stol can always hold. A longer run, or
    // none at all, gives -1.
    if (digits < name.size() && name.size() - digits < 9) {
        number = std::stol(name.substr(digits));
    }
    // Tuples compare field by field: class first (USB 0, ACM 1, others 2, ttyS 3), then stem, then
    // number as an integer, so ttyS2 comes before ttyS10, and the full path last to break ties.
    int cls = 2;
    if (stem == "ttyUSB") {
        cls = 0;
    } else if (stem == "ttyACM") {
        cls = 1;
    } else if (stem == "ttyS") {
        cls = 3;
    }
    return {cls, stem, number, path};
}

}  // namespace

std::vector<ConfiguredPort> ReadConfiguredPorts(const SettingsText& settings) {
    std::vector<ConfiguredPort> ports;
    // Each COMn value from 1 up to kComPortCount is read; an empty value means the port is not
    // configured and is left out.
    for (int n = 1; n <= kComPortCount; ++n) {
        std::string device =
            settings.GetRegString(RegRoot::LocalMachine, kPortsKeyPath, "COM" + std::to_string(n));
        if (!device.empty()) {
            ports.push_back({n, std::move(device)});
        }
    }
    return ports;
}

void SortByPortOrder(std::vector<std::string>& devices) {
    std::sort(devices.begin(), devices.end(),
              [](const std::string& a, const std::string& b) { return OrderKey(a) < OrderKey(b); });
}

PortMap BuildPortMap(const std::vector<ConfiguredPort>& configured,
                     std::vector<std::string> present) {
    PortMap map{};
    // Configured devices take their slots first. A COM number outside the range is ignored, and a
    // later entry for the same number overwrites an earlier one.
    for (const ConfiguredPort& c : configured) {
        if (c.com >= 1 && c.com <= kComPortCount) {
            map[c.com - 1] = c.device;
        }
    }
    // Devices that are already configured are dropped from `present`. The rest are sorted, which
    // brings duplicates together so that unique can remove them.
    std::erase_if(present, [&](const std::string& d) {
        return std::find(map.begin(), map.end(), d) != map.end();
    });
    SortByPortOrder(present);
    present.erase(std::unique(present.begin(), present.end()), present.end());
    auto next = present.begin();
    // Free slots are filled in COM order, and present devices left over once the slots run out are
    // dropped. For example, with COM2=/dev/ttyUSB0 configured and ttyS0, ttyUSB0 and ttyUSB1
    // present, COM1 gets ttyUSB1 and COM3 gets ttyS0.
    for (std::string& slot : map) {
        if (slot.empty() && next != present.end()) {
            slot = *next++;
        }
    }
    return map;
}

std::string PortProblemText(PortProblem problem, int com, std::string_view device,
                            std::string_view systemText, std::uint8_t language) {
    struct Pair {
        std::string_view english;
        std::string_view chinese;
    };
    static constexpr Pair kTexts[] = {
        {"No serial device for COM%n. Connect the cable, or map COM%n to a device in the section "
         "[HKEY_LOCAL_MACHINE\\SoftWare\\ \\Torvane\\Ports] of the settings file, e.g. "
         "COM%n=/dev/ttyUSB0.",
         "COM%n 没有对应的串口设备。请连接数据线，或在设置文件的 "
         "[HKEY_LOCAL_MACHINE\\SoftWare\\ \\Torvane\\Ports] 节中为 COM%n 指定设备，例如 "
         "COM%n=/dev/ttyUSB0。"},
        {"COM%n: the device %d does not exist. Check that the cable is plugged in.",
         "COM%n: 设备 %d 不存在。请检查数据线是否已连接。"},
        {"COM%n: the device %d is in use by another program.", "COM%n: 设备 %d 正被其他程序使用。"},
        {"COM%n: permission denied for the device %d. Join the device's group, usually "
         "\"dialout\", and log in again.",
         "COM%n: 没有打开设备 %d 的权限。请把用户加入该设备所属的组（通常为 \"dialout\"），"
         "然后重新登录。"},
        {"COM%n: the device %d cannot be opened: %s", "COM%n: 无法打开设备 %d: %s"},
        {"COM%n: the connection to the device %d failed: %s", "COM%n: 与设备 %d 的连接出错: %s"},
    };
    // The rows are indexed by the problem's enum value, so their order follows PortProblem's.
    // Language 1 chooses the Chinese text, and any other value chooses English.
    const Pair& p = kTexts[static_cast<int>(problem)];
    const std::string_view pattern = language == 1 ? p.chinese : p.english;
    const std::string n = std::to_string(com);
    std::string text;
    // %n, %d and %s are replaced in a single pass, so text inserted for them is never scanned
    // again. Any other "%", or one at the end, is copied as it stands. For example, COM 3 with
    // /dev/ttyUSB0 gives "COM3: the device /dev/ttyUSB0 does not exist. ..."
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        if (pattern[i] == '%' && i + 1 < pattern.size()) {
            const char mark = pattern[i + 1];
            if (mark == 'n' || mark == 'd' || mark == 's') {
                text += mark == 'n' ? std::string_view(n) : mark == 'd' ? device : systemText;
                ++i;
                continue;
            }
        }
        text += pattern[i];
    }
    return text;
}

}  // namespace torvane
