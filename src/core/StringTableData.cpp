// The string table's texts. One row per English id: the English text, the Chinese text of
// entry id + 1000, and where the Chinese text comes from: kGiven for the program's own text,
// kOurs where the original has none on record and ours stands in (for review).
#include "core/StringTable.h"

namespace torvane {

namespace {

constexpr bool kGiven = false;
constexpr bool kOurs = true;

// Ascending by id. Texts are kept exactly as the program shows them, odd spellings and
// trailing blanks included: other code compares list texts with them.
// clang-format off
constexpr StringEntry kStrings[] = {
    // Emergency and scan entries, OK and Cancel
    {1052, "Emergency",   "紧急",     kOurs},
    {1084, "Last Called", "最后呼叫", kOurs},
    {1086, "Last Used",   "最后使用", kOurs},
    {1093, "OK",          "确定",     kGiven},
    {1094, "Cancel",      "取消",     kGiven},

    // Channel grid, navigation tree, about box and shared list entries
    {1100, "Channel Information", "信道信息", kGiven},
    {1107, "Embedded Message",    "嵌入信息", kGiven},
    {1118, "About",               "关于",     kGiven},
    {1120, "CH.",                 "信道",     kGiven},
    {1121, "Rx Freq",             "接收频率", kGiven},
    {1122, "Tx Freq",             "发射频率", kGiven},
    {1123, "Dec",                 "解码",     kGiven},
    {1124, "Enc",                 "编码",     kGiven},
    {1125, "Opt.Signal",          "可选信令", kGiven},
    {1137, "None",                "无",       kGiven},
    {1139, "Carrier",             "载波",     kGiven},
    {1147, "High",                "高",       kGiven},
    {1148, "Low",                 "低",       kGiven},
    {1149, "On",                  "开",       kGiven},
    {1150, "Off",                 "关",       kGiven},
    {1155, "Frequency",           "频率",     kOurs},
    {1156, "&OK",                 "确定(&O)", kGiven},

    // Scan, DTMF and transfer captions
    {1198, "SQ Off",                 "关闭静噪",         kOurs},
    {1205, "Look Back Time A [s]",   "回查时间A [s]",    kOurs},
    {1206, "Look Back Time B [s]",   "回查时间B [s]",    kOurs},
    {1207, "Revert CH.",             "返回信道",         kOurs},
    {1208, "Dropout Delay Time [s]", "信号消失延时 [s]", kOurs},
    {1209, "Tx Dwell Time [s]",      "发射驻留时间 [s]", kOurs},
    {1210, "Selected",               "选定",             kOurs},
    {1214, "Selected + Talk Back",   "选定 + 回话",      kOurs},
    {1215, "Encode",                 "编码",             kOurs},
    {1219, "First Digit Time (ms)",  "首位码时间 (ms)",  kOurs},
    {1225, "Group Code",             "组呼码",           kOurs},
    {1246, "Read data from radio",   "从对讲机读取数据", kOurs},
    {1247, "Write data to radio",    "向对讲机写入数据", kOurs},
    {1248, "Communication Port",     "通信端口",         kOurs},

    // Data file and transfer messages
    {1319, "Incorrect File Type.",                 "文件类型错误.",             kOurs},
    {1320, "File has been modified, save it now?", "文件已被修改,现在保存吗?",  kOurs},
    {1321, "The file is read-only.",               "文件为只读.",               kOurs},
    {1322, "All data will be cleared.",            "所有数据将被清除.",         kOurs},
    {1323, "The file is too large: a data file is at most %1 bytes.", "文件太大: 数据文件最多为 %1 字节.", kOurs},
    {1324, "Save As saves the data under another name.", "可以用“另存为”以其他文件名保存数据.", kOurs},
    {1325, "The earlier file has been restored.",  "原文件已恢复.",             kOurs},
    {1326, "The earlier file could not be restored: it may be damaged.", "无法恢复原文件: 文件可能已损坏.", kOurs},
    {1330, "Completion percentage",                "完成百分比",                kOurs},
    {1331, "Check Connection. Retry or Cancel?",   "请检查连接. 重试还是取消?", kOurs},
    {1332, "Reading completed!",                   "读频完成!",                 kOurs},
    {1333, "Writing completed!",                   "写频完成!",                 kOurs},

    // The session's end held off
    {1334, "A transfer with the radio is running. Log out again when the transfer has ended.", "正在与对讲机传输数据. 请在传输结束后再注销.", kOurs},
    {1335, "The window \"%1\" holds changes not yet applied. Close it with OK or Cancel, then log out again.", "窗口“%1”中有尚未应用的修改. 请点击“确定”或“取消”关闭它, 然后再注销.", kOurs},

    // Units, list entries and captions of several dialogs
    {1345, "Close",       "关闭",      kOurs},
    {1349, "CH.Name",     "信道名称",  kGiven},
    {1352, "Channel",     "信道",      kOurs},
    {1357, "Step",        "步进",      kGiven},
    {1387, "s",           "秒",        kOurs},
    {1394, "H",           "小时",      kOurs},
    {1399, "Mid",         "中",        kGiven},
    {1417, "CH.Interval", "信道间隔",  kGiven},
    {1482, "Begin",       "开始",      kGiven},
    {1483, "End",         "结束",      kGiven},
    {1484, "Begin/End",   "开始/结束", kGiven},
    {1488, "VFO",         "VFO",       kOurs},
    {1490, "SideTone",    "侧音",      kOurs},
    {1495, "Alert!",      "警告!",     kOurs},
    {1505, "Keep",        "持续",      kOurs},

    // Navigation tree nodes and channel editor fields
    {1528, "Function Setup",        "整机功能设置", kGiven},
    {1529, "Information Of Scan",   "信道扫描信息", kGiven},
    {1530, "Emergency Information", "紧急报警信息", kGiven},
    {1531, "Communication Note",    "通信簿",       kGiven},
    {1532, "Squelch Mode",          "静噪模式",     kGiven},
    {1533, "Scrambler Switch",      "扰频开关",     kGiven},
    {1534, "Busy Channel Lock-out", "遇忙锁定",     kGiven},
    {1535, "TX Off",                "发射禁止",     kGiven},
    {1536, "Compander",             "压扩器",       kGiven},
    {1537, "Scan Skip",             "扫描跳过",     kGiven},
    {1538, "Reverse ",              "倒频",         kGiven},
    {1539, "Talk Around",           "脱网",         kGiven},

    // Function setup dialog
    {1540, "Starting Display",                                   "开机显示",                 kOurs},
    {1541, "Display Mode",                                       "显示模式",                 kOurs},
    {1542, "VFO/MR",                                             "VFO/MR",                   kOurs},
    {1543, "MR Channel",                                         "MR信道",                   kOurs},
    {1544, "Squelch Level",                                      "静噪等级",                 kOurs},
    {1545, "Frequency Scan",                                     "频率扫描",                 kOurs},
    {1546, "Backlight Brightness",                               "背光亮度",                 kOurs},
    {1547, "TBST Frequency",                                     "TBST频率",                 kOurs},
    {1548, "Time Out Timer",                                     "发射限时",                 kOurs},
    {1549, "Auto Power Off",                                     "自动关机",                 kOurs},
    {1550, "Voice Prompt",                                       "语音提示",                 kOurs},
    {1551, "SQL Key Funvtion",                                   "SQL键功能",                kOurs},
    {1552, "Tail Eliminator Type",                               "尾音消除类型",             kOurs},
    {1553, "Choose TX Power",                                    "发射功率选择",             kOurs},
    {1554, "Starting PassWord",                                  "开机密码",                 kOurs},
    {1555, "Inhibit To Setup Backgroud Operations",              "禁止后台设置操作",         kOurs},
    {1556, "Inhibit Initialize Operation",                       "禁止初始化操作",           kOurs},
    {1557, "Eliminate Squelch Tail When No CTCSS/DCS Signaling", "无亚音信令时消除静噪尾音", kOurs},
    {1558, "Use Boot-Strap PassWord",                            "使用开机密码",             kOurs},
    {1559, "Name",                                               "名称",                     kOurs},
    {1560, "MR.",                                                "MR.",                      kOurs},
    {1561, "Beep Off",                                           "提示音关",                 kOurs},
    {1562, "Beep On",                                            "提示音开",                 kOurs},
    {1563, "Squelch Off Momentary",                              "瞬时关闭静噪",             kOurs},
    {1564, "Degree",                                             "度",                       kOurs},

    // Scan and emergency dialogs
    {1565, "Priority Channel1+ Talk Back", "优先信道1+ 回话", kOurs},
    {1566, "Priority Channel2+ Talk Back", "优先信道2+ 回话", kOurs},
    {1567, "ENI Type Select",              "ENI类型选择",     kOurs},
    {1568, "Emergency ID",                 "紧急ID",          kOurs},
    {1569, "Alarm Time(s)",                "报警时间(s)",     kOurs},
    // The Chinese forms of these two name the opposite direction to the English ones; both are
    // kept as the program shows them, since which byte is which is not known.
    {1570, "Duration of TX(s)",            "接收持续时间(s)", kOurs},
    {1571, "Duration of RX(s)",            "发射持续时间(s)", kOurs},
    {1572, "Emergency ENI Send Select",    "紧急ENI发送选择", kOurs},
    {1573, "Emergency Channel",            "紧急信道",        kOurs},
    {1574, "Emergency Cycle",              "紧急循环次数",    kOurs},
    {1575, "Alarm",                        "报警",            kOurs},
    {1576, "Transpond＋Backgound",         "转发＋后台",      kOurs},
    {1577, "Transpond＋Alarm",             "转发＋报警",      kOurs},
    {1578, "Both",                         "两者",            kOurs},
    {1579, "Assigned Channel",             "指定信道",        kOurs},
    {1580, "Selected Channel",             "选定信道",        kOurs},

    // Two-tone, DTMF and five-tone dialogs
    {1581, "1stTone Freq[Hz] ",        "第一音频率[Hz] ",   kOurs},
    {1582, "2ndTone Freq[Hz] ",        "第二音频率[Hz] ",   kOurs},
    {1583, "Special Call",             "特殊呼叫",          kOurs},
    {1584, "Encode ID",                "编码ID",            kOurs},
    {1585, "Encode Standard",          "编码标准",          kOurs},
    {1586, "Time of Encode Tone(ms)",  "编码音长(ms)",      kOurs},
    {1587, "Self ID",                  "本机ID",            kOurs},
    {1588, "Decode Standard",          "解码标准",          kOurs},
    {1589, "Time Of Decode Tone(ms)",  "解码音长(ms)",      kOurs},
    {1590, "Time-Lapse After En.(ms)", "编码后延时(ms)",    kOurs},
    {1591, "Stop Code",                "停止码",            kOurs},
    {1592, "Stop Time(ms)",            "停止码时间(ms)",    kOurs},
    {1593, "PTT ID Pause Time(s)",     "PTT ID暂停时间(s)", kOurs},
    {1594, "First Delay(ms)",          "首音延时(ms)",      kOurs},
    {1595, "Information ID NO.",       "信息ID号",          kOurs},
    {1596, "Function Option",          "功能选项",          kOurs},
    {1597, "Information ID",           "信息ID",            kOurs},
    {1598, "Function Name",            "功能名称",          kOurs},
    {1599, "Decode Time(ms)",          "解码时间(ms)",      kOurs},

    // Radio information, channel node and channel editor dialog
    {1601, "Radio Information", "对讲机信息", kOurs},
    {1602, "CH Information",    "信道信息",   kGiven},
    {1624, "Channel Edit",      "信道编辑",   kGiven},
    {1626, "RX Frequency",      "接收频率",   kGiven},
    {1627, "QT/DQT Deconde",    "QT/DQT解码", kGiven},
    {1629, "TX Frequency",      "发射频率",   kGiven},
    {1630, "QT/DQT Encode",     "QT/DQT编码", kGiven},
    {1631, "TX Power",          "发射功率",   kGiven},

    // Frequency check message and two-tone dialog
    {1654, "Frequency is out of range", "频率超出范围.",   kGiven},
    {1655, "Caution",                   "注意",            kGiven},
    {1660, "1st Tone Duration(s)",      "第一音时长(s)",   kOurs},
    {1661, "2nd Tone Duration(s)",      "第二音时长(s)",   kOurs},
    {1662, "Long Tone Duration(s)",     "长音时长(s)",     kOurs},
    {1663, "Gap Time(ms)",              "间隔时间(ms)",    kOurs},
    {1664, "Auto Reset Time(s)",        "自动复位时间(s)", kOurs},
    {1665, "2Tone Call Format",         "两音呼叫格式",    kOurs},
    {1666, "Decoding Response",         "解码响应",        kOurs},
    {1667, "Tone Frequency",            "音频率",          kOurs},

    // Scan, DTMF, five-tone and radio-link texts
    {1730, "Scanning tone",             "扫描音",            kOurs},
    {1734, "priority channel",          "优先信道",          kOurs},
    {1783, "Information Code Function", "信息码功能",        kOurs},
    {1784, "PTT ID Starting(BOT)",      "PTT ID起始码(BOT)", kOurs},
    {1785, "PTT ID Ending(EOT)",        "PTT ID结束码(EOT)", kOurs},
    {1786, "Remotely Wake Up",          "遥活",              kOurs},
    {1787, "Group Call",                "组呼",              kOurs},
    {1821, "Scan key",                  "扫描键",            kOurs},
    {1829, "Beep Tone",                 "提示音",            kOurs},
    {1841, "MIN",                       "分钟",              kOurs},
    {1846, "NO.",                       "序号",              kOurs},
    {1854, "Pretime(ms)",               "预载时间(ms)",      kOurs},
    {1868, "TX lnhibit",                "禁止发射",          kOurs},
    {1869, "TX&RX lnhibit",             "禁止收发",          kOurs},
    {1876, "Beep Tone & Respond",       "提示音并应答",      kOurs},
    {1877, "Off",                       "无",                kGiven},
    {1880, "Write data to radio.",      "向对讲机写入数据.", kOurs},
    {1881, "Read data from radio.",     "从对讲机读取数据.", kOurs},
    {1882, "Do you wish to continue?",  "是否继续?",         kOurs},

    // Five-tone, special-call, DTMF and function setup texts
    {12001, "Call ALL",                  "全呼",         kOurs},
    {12002, "Squelch Off",               "静噪关闭",     kOurs},
    {12003, "Emergency Alarm",           "紧急报警",     kOurs},
    {12004, "Remotely Kill",             "遥毙",         kOurs},
    {12005, "Remotely Stun",             "遥晕",         kOurs},
    {12006, "ID Length shonld be 5",     "ID长度应为5",  kOurs},
    {12007, "Choose Calling Type",       "选择呼叫类型", kOurs},
    {12008, "The Other Side ID",         "对方ID",       kOurs},
    {12009, "Message",                   "信息",         kOurs},
    {12010, "Character",                 "字符",         kOurs},
    {12011, "Send Message",              "发送信息",     kOurs},
    {12012, "No Stop",                   "无间隔",       kOurs},
    {12013, "Choose Encoding Group NO.", "选择编码组号", kOurs},
    {12014, "Send",                      "发送",         kOurs},
    {12015, "Information：",             "信息：",       kOurs},
    {12016, "DTMF Transmitting Time",    "DTMF发送时间", kOurs},
    {12017, "DTMF Interval Character",   "DTMF间隔符",   kOurs},
    {12018, "Please Input",              "请输入",       kOurs},
    {12019, "(ms)",                      "(毫秒)",       kOurs},
    {12021, "No Lock",                   "不锁定",       kOurs},
    {12022, "Lock",                      "锁定",         kOurs},
    {12023, "Import",                    "导入",         kOurs},
    {12024, "Export",                    "导出",         kOurs},
    {12025, "Frequencys is wrong!",      "频段错误!",    kOurs},
    {12026, "Long Bright",               "常亮",         kOurs},
    {12027, "Backlight Lamp And Keys",   "背光灯和按键", kOurs},
};
// clang-format on

}  // namespace

std::span<const StringEntry> AllStrings() {
    return kStrings;
}

}  // namespace torvane
