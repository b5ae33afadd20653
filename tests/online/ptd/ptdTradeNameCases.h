#pragma once

// Port names as chartering users type them, each with the port of the
// generated table it must give: the index number, the table's name, the
// country and the position, quoted from world-ports.csv (index number, code,
// latitude, longitude) and port-names.csv (name). Shared by the look-up test
// of the table and the port-cell test of the workbook window.

namespace ptdtest {

struct TTradeNameCase {
  const char* Case;   // a name for the case
  const char* Typed;  // UTF-8
  int ID;
  const char* Name;
  const char* Code;
  double Latitude, Longitude;
};

inline constexpr TTradeNameCase kTradeNameCases[] = {
    // The names the trade writes where the index names a port otherwise.
    {"Aqaba", "Aqaba", 48090, "AQABA", "JO", 29.516667, 35.0},  // AL AQABAH
    {"Jubail", "Jubail", 48338, "JUBAIL", "SA", 27.083333, 49.666667},  // AL JUBAYL
    {"Mesaieed", "Mesaieed", 48287, "MESAIEED", "QA", 24.916667, 51.566667},  // UMM SAID
    {"Dubai", "Dubai", 48275, "DUBAI", "AE", 25.266667, 55.3},  // DUBAYY
    {"Kuwait", "kuwait", 48370, "KUWAIT", "KW", 29.35, 47.933333},  // AL KUWAYT
    {"Haiphong", "Haiphong", 57680, "HAIPHONG", "VN", 20.916667, 106.683333},  // HAI PHONG
    {"Yangon", "Yangon", 49650, "YANGON", "MM", 16.766667, 96.166667},  // RANGOON
    {"Penang", "Penang", 49850, "PENANG", "MY", 5.416667, 100.35},  // PULAU PINANG
    {"Shantou", "Shantou", 57860, "SHANTOU", "CN", 23.366667, 116.683333},  // SHAN T OU
    {"Yeosu", "Yeosu", 60370, "YEOSU", "KR", 34.733333, 127.75},  // YOSU
    // DUNKERQUE PORT EST (size M) owns the name; Lake Erie's (V) takes its code.
    {"Dunkirk", "Dunkirk", 35730, "DUNKIRK", "FR", 51.05, 2.383333},
    {"DunkirkUS", "Dunkirk (US)", 3440, "DUNKIRK (US)", "US", 42.483333, -79.333333},
    {"Antwerp", "Antwerp", 31250, "ANTWERP", "BE", 51.216667, 4.4},  // ANTWERPEN
    {"Seville", "Seville", 38270, "SEVILLE", "ES", 37.366667, -6.0},  // SEVILLA
    {"Brega", "Brega", 45295, "BREGA", "LY", 30.416667, 19.6},  // AL BURAYQAH
    {"JorfLasfar", "Jorf Lasfar", 45796, "JORF LASFAR", "MA", 33.116667, -8.616667},
    {"Bizerte", "Bizerte", 45440, "BIZERTE", "TN", 37.283333, 9.883333},  // BANZART
    {"SanAntonio", "San Antonio", 14470, "SAN ANTONIO", "CL", -33.583333, -71.616667},
    {"Arica", "Arica", 14800, "ARICA", "CL", -18.466667, -70.333333},  // RADA DE ARICA
    {"Matarani", "Matarani", 14860, "MATARANI", "PE", -17.0, -72.116667},
    {"SanMartin", "San Martin", 13600, "SAN MARTIN", "AR", -32.716667, -60.733333},
    {"Suape", "Suape", 12740, "SUAPE", "BR", -8.4, -34.966667},  // PORTO DE SUAPE
    {"Limon", "Limon", 9810, "LIMON", "CR", 9.983333, -83.016667},  // PUERTO LIMON
    {"RioHaina", "Rio Haina", 11045, "RIO HAINA", "DO", 18.416667, -70.016667},
    {"Memphis", "Memphis", 8870, "MEMPHIS", "US", 35.066667, -90.166667},  // PORT OF MEMPHIS
    {"PortBotany", "Port Botany", 53655, "PORT BOTANY", "AU", -34.0, 151.233333},  // BOTANY BAY
    {"Suva", "Suva", 55540, "SUVA", "FJ", -18.133333, 178.416667},  // SUVA HARBOR
    // KINGSTON UPON HULL (size M) is HULL and owns the name; Gatineau's
    // river harbour HULL (V) takes its code.
    {"Hull", "Hull", 31660, "HULL", "GB", 53.75, -0.283333},
    {"HullCA", "Hull (CA)", 2530, "HULL (CA)", "CA", 45.433333, -75.7},
    {"PuntaArenas", "Punta Arenas", 14100, "PUNTA ARENAS", "CL", -53.166667, -70.9},  // RADA PUNTA ARENAS
    {"Vanino", "Vanino", 60800, "VANINO", "RU", 49.083333, 140.283333},  // BUKHTA VANINO
    {"Magadan", "Magadan", 62550, "MAGADAN", "RU", 59.566667, 150.716667},  // BUKHTA NAGAYEVA (MAGADAN)
    {"SaintJohn", "Saint John", 6550, "SAINT JOHN", "CA", 45.266667, -66.05},  // ST JOHN, New Brunswick
    // The index's own names of renamed ports, folded as typed text is.
    {"Goteborg", "G\u00f6teborg", 24020, "GOTHENBURG", "SE", 57.7, 11.966667},
    {"Pusan", "Pusan", 60390, "BUSAN", "KR", 35.1, 129.033333},
    {"PusanKR", "PUSAN (KR)", 60390, "BUSAN", "KR", 35.1, 129.033333},
    {"AlAqabah", "Al Aqabah", 48090, "AQABA", "JO", 29.516667, 35.0},
    {"UmmSaid", "umm said", 48287, "MESAIEED", "QA", 24.916667, 51.566667},
    {"HaiPhong", "Hai Phong", 57680, "HAIPHONG", "VN", 20.916667, 106.683333},
    {"PuertoSanAntonio", "Puerto San Antonio", 14470, "SAN ANTONIO", "CL", -33.583333, -71.616667},
    {"DunkerqueOuest", "Dunkerque Port Ouest", 35732, "DUNKIRK WEST", "FR", 51.066667, 2.35},
    {"Antwerpen", "Antwerpen", 31250, "ANTWERP", "BE", 51.216667, 4.4},
    {"Sevilla", "Sevilla", 38270, "SEVILLE", "ES", 37.366667, -6.0},
    {"Rangoon", "Rangoon", 49650, "YANGON", "MM", 16.766667, 96.166667},
    {"RostovNaDonu", "Rostov-na-Donu", 44070, "ROSTOV-ON-DON", "RU", 47.166667, 39.716667},
    {"PuertoDeHaina", "Puerto de Haina", 11045, "RIO HAINA", "DO", 18.416667, -70.016667},
    {"KingstonUponHull", "Kingston upon Hull", 31660, "HULL", "GB", 53.75, -0.283333},
    // ST JOHN'S and ST JOHNS begin with the index's "ST JOHN": the whole text
    // is New Brunswick's port.
    {"StJohn", "St John", 6550, "SAINT JOHN", "CA", 45.266667, -66.05},
    {"RadaPuntaArenas", "Rada Punta Arenas", 14100, "PUNTA ARENAS", "CL", -53.166667, -70.9},
    {"BukhtaVanino", "Bukhta Vanino", 60800, "VANINO", "RU", 49.083333, 140.283333},
    {"BukhtaNagayeva", "Bukhta Nagayeva (Magadan)", 62550, "MAGADAN", "RU", 59.566667, 150.716667},
    // A whole index name before a group is dropped: India's KOCHI (COCHIN),
    // while the bare name stays Japan's (KOCHI KO).
    {"KochiCochin", "Kochi (Cochin)", 49130, "COCHIN", "IN", 9.966667, 76.233333},
    {"Kochi", "Kochi", 61970, "KOCHI", "JP", 33.5, 133.566667},
    // PUERTO CALDERA of Chile and of Costa Rica, equal harbours (V) that the
    // trade calls CALDERA: the country picks one, by the table's name or the
    // index's.
    {"CalderaCL", "Caldera (CL)", 14630, "CALDERA (CL)", "CL", -27.05, -70.833333},
    {"CalderaCR", "caldera (CR)", 15500, "CALDERA (CR)", "CR", 9.916667, -84.716667},
    {"PuertoCalderaCL", "Puerto Caldera (CL)", 14630, "CALDERA (CL)", "CL", -27.05, -70.833333},
    {"PuertoCalderaCostaRica", "Puerto Caldera (Costa Rica)", 15500, "CALDERA (CR)", "CR", 9.916667, -84.716667},
};

// Base names that equal harbours (all V) share, so that no record bears them
// bare: the port cell's list gives first the record of the lowest country
// code, whether it shows codes or country names. (The table's look-up finds
// no port by such a name.)
inline constexpr TTradeNameCase kSharedBaseCases[] = {
    {"Rota", "Rota", 38280, "ROTA (ES)", "ES", 36.616667, -6.333333},  // before MP
    // Before NZ and WESTPORT (OR) of the US.
    {"Westport", "Westport", 34020, "WESTPORT (IE)", "IE", 53.8, -9.533333},
    {"Charlestown", "Charlestown", 35320, "CHARLESTOWN (GB)", "GB", 50.333333, -4.75},  // before KN
    {"Caldera", "Caldera", 14630, "CALDERA (CL)", "CL", -27.05, -70.833333},  // before CR
};

// Index names that equal harbours of different countries share, all of them
// renamed (PUERTO CALDERA of Chile and of Costa Rica): like the name the trade
// gives them, such a name finds no port alone, and no list entry begins with
// it, so a port cell reports it not found.
inline constexpr const char* kSharedIndexNames[] = {"Puerto Caldera"};

}  // namespace ptdtest
