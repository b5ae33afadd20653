#pragma once

// The item indexes of the port rotation grid: the shown columns in display
// order, then the three hidden ones (item id, port UID, cargo UID).

namespace tmPortColumn {
inline constexpr int No = 0;
inline constexpr int PortType = 1;
inline constexpr int PortName = 2;
inline constexpr int SecaPort = 3;
inline constexpr int Distance = 4;
inline constexpr int DistanceInSeca = 5;
inline constexpr int WeatherFactor = 6;
inline constexpr int Speed = 7;
inline constexpr int SeaDay = 8;
inline constexpr int LDRate = 9;
inline constexpr int PortIdleDay = 10;
inline constexpr int PortWorkDay = 11;
inline constexpr int UseShoreCraneInWork = 12;
inline constexpr int Demurrage = 13;
inline constexpr int Despatch = 14;
inline constexpr int PortCharge = 15;
inline constexpr int Arrival = 16;
inline constexpr int Departure = 17;
inline constexpr int ItemID = 18;
inline constexpr int PortUID = 19;
inline constexpr int CargoUID = 20;
inline constexpr int Count = 21;
}  // namespace tmPortColumn
