// COM numbers to devices: the settings' own lines, then the present devices by kind and number.
#include <gtest/gtest.h>

#include "core/PortMap.h"

namespace torvane {
namespace {

TEST(PortMap, FreeNumbersTakeDevicesByKindThenNumber) {
    const PortMap map =
        BuildPortMap({}, {"/dev/ttyS1", "/dev/ttyACM0", "/dev/ttyUSB10", "/dev/ttyS0",
                          "/dev/ttyUSB2", "/dev/ttyAMA0", "/dev/rfcomm0"});
    const std::vector<std::string> expected{"/dev/ttyUSB2", "/dev/ttyUSB10", "/dev/ttyACM0",
                                            "/dev/rfcomm0", "/dev/ttyAMA0",  "/dev/ttyS0",
                                            "/dev/ttyS1"};
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(map[i], expected[i]) << "COM" << i + 1;
    }
    for (std::size_t i = expected.size(); i < map.size(); ++i) {
        EXPECT_TRUE(map[i].empty()) << "COM" << i + 1;
    }
}

TEST(PortMap, ConfiguredNumbersKeepTheirPathsAndLeaveGaps) {
    const PortMap map = BuildPortMap(
        {{3, "/dev/serial/by-id/usb-Torvane-if00"}, {1, "/dev/ttyUSB1"}, {20, "/dev/ttyS0"}},
        {"/dev/ttyUSB0", "/dev/ttyUSB1", "/dev/ttyS0", "/dev/ttyACM0"});
    EXPECT_EQ(map[0], "/dev/ttyUSB1");
    EXPECT_EQ(map[1], "/dev/ttyUSB0");  // free numbers fill from the lowest
    EXPECT_EQ(map[2], "/dev/serial/by-id/usb-Torvane-if00");
    EXPECT_EQ(map[3], "/dev/ttyACM0");
    EXPECT_TRUE(map[4].empty());
    EXPECT_EQ(map[19], "/dev/ttyS0");  // a mapped device is not offered twice
}

TEST(PortMap, MoreDevicesThanNumbersStopAtCom20) {
    std::vector<std::string> present;
    for (int i = 0; i < 25; ++i) {
        present.push_back("/dev/ttyUSB" + std::to_string(i));
    }
    const PortMap map = BuildPortMap({}, present);
    EXPECT_EQ(map[19], "/dev/ttyUSB19");
}

TEST(PortProblems, NameTheNumberTheDeviceAndTheCause) {
    const std::string perm =
        PortProblemText(PortProblem::PermissionDenied, 3, "/dev/ttyUSB0", "", 0);
    EXPECT_NE(perm.find("COM3"), std::string::npos);
    EXPECT_NE(perm.find("/dev/ttyUSB0"), std::string::npos);
    EXPECT_NE(perm.find("dialout"), std::string::npos);
    EXPECT_NE(perm.find("log in again"), std::string::npos);
    const std::string unmapped = PortProblemText(PortProblem::Unmapped, 7, "", "", 1);
    EXPECT_NE(unmapped.find("COM7=/dev/ttyUSB0"), std::string::npos);
    EXPECT_NE(unmapped.find("Ports"), std::string::npos);
    const std::string other = PortProblemText(PortProblem::Other, 1, "/dev/x%s", "boom", 0);
    EXPECT_NE(other.find("/dev/x%s"), std::string::npos);
    EXPECT_NE(other.find("boom"), std::string::npos);
    EXPECT_NE(PortProblemText(PortProblem::InUse, 2, "/dev/ttyS0", "", 1).find("使用"),
              std::string::npos);
}

}  // namespace
}  // namespace torvane
