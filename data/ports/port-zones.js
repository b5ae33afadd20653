// Writes port-zones.csv: the time zone (IANA name) of every record of the port
// table, looked up by the record's position in the time-zone boundary data
// (geo-tz, comprehensive data set: one zone or more per country), and the
// zone's standard offset. The generator (genports) reads the table and needs
// no zone database of its own; this script runs only when the ports or the
// boundary data change:
//   cd data/ports && npm install && node port-zones.js
//
// A port lies on the coast, and the index's position often lies on the water.
// The boundary data covers territorial waters; past them it answers with a
// sea zone (Etc/GMT±N), and a position a little across a border river answers
// with the neighbour's zone. In both cases the script searches outward from
// the position for the nearest zone that the system's zone tables (zone.tab,
// zone1970.tab) list for the port's country, and writes how far it searched.
// A port for which nothing is found keeps the answer at its position; the
// generator refuses it and a supplement row must set its zone.
//
// The standard offset of a zone is the smaller of its offsets from UTC in
// mid-January and mid-July 2025, so that summer time never counts, as the
// time-zone database that Node carries (ICU) gives them; the script stops on a
// zone that database does not know.

'use strict';

const fs = require('fs');
const path = require('path');
const { find } = require('geo-tz/all');

const here = __dirname;
const zoneDir = process.env.TZDIR || '/usr/share/zoneinfo';

// Rings of the outward search, in kilometres.
const kRings = [1, 2, 3, 5, 8, 12, 20, 30, 50, 80, 120, 200, 300];
const kEarthRadius = 6371.0088;

function readCsv(name) {
  const lines = fs.readFileSync(path.join(here, name), 'utf8').split(/\r?\n/);
  const header = lines[0].split(',');
  return lines.slice(1).filter((l) => l.trim() !== '').map((l) => {
    const f = l.split(',');
    const row = {};
    header.forEach((h, i) => { row[h] = f[i] === undefined ? '' : f[i]; });
    return row;
  });
}

// Country code -> zones, from zone.tab and zone1970.tab.
function readZoneTables() {
  const zones = new Map();
  const add = (code, zone) => {
    if (!zones.has(code)) zones.set(code, new Set());
    zones.get(code).add(zone);
  };
  for (const name of ['zone.tab', 'zone1970.tab']) {
    const file = path.join(zoneDir, name);
    if (!fs.existsSync(file)) continue;
    for (const line of fs.readFileSync(file, 'utf8').split('\n')) {
      if (line === '' || line.startsWith('#')) continue;
      const f = line.split('\t');
      for (const code of f[0].split(',')) add(code, f[2]);
    }
  }
  if (zones.size === 0) throw new Error(`no zone table under ${zoneDir} (package tzdata)`);
  return zones;
}

// Codes of the index that are no ISO country of the zone tables (as genports
// reads them).
function zoneCountry(code) {
  if (code === 'XR') return 'SJ';
  if (code === 'XU' || code === 'QM' || code === 'QW') return 'UM';
  return code;
}

// The point at a distance (km) and bearing (degrees) from a position.
function destination(lat, lon, km, bearing) {
  const r = Math.PI / 180;
  const d = km / kEarthRadius;
  const p1 = lat * r, l1 = lon * r, b = bearing * r;
  const p2 = Math.asin(Math.sin(p1) * Math.cos(d) + Math.cos(p1) * Math.sin(d) * Math.cos(b));
  const l2 = l1 + Math.atan2(Math.sin(b) * Math.sin(d) * Math.cos(p1),
                             Math.cos(d) - Math.sin(p1) * Math.sin(p2));
  return [p2 / r, ((l2 / r + 540) % 360) - 180];
}

// The zone of a port: the zone at its position that its country lists, else
// the one found most often on the nearest ring that holds one.
function portZone(lat, lon, listed) {
  const here = find(lat, lon);
  const own = here.filter((z) => listed.has(z));
  if (own.length > 0) return { zone: own[0], km: 0 };
  for (const km of kRings) {
    const steps = Math.min(360, Math.max(16, Math.ceil(2 * Math.PI * km)));
    const counts = new Map();
    for (let i = 0; i < steps; ++i) {
      const [la, lo] = destination(lat, lon, km, (360 * i) / steps);
      for (const z of find(la, lo)) if (listed.has(z)) counts.set(z, (counts.get(z) || 0) + 1);
    }
    if (counts.size > 0) {
      const best = [...counts.entries()].sort((a, b) => b[1] - a[1])[0][0];
      return { zone: best, km };
    }
  }
  return { zone: here[0], km: -1 };
}

// The standard offset of a zone, as "+HH:MM" or "-HH:MM".
const kWinter = new Date(Date.UTC(2025, 0, 15, 12));
const kSummer = new Date(Date.UTC(2025, 6, 15, 12));
const offsets = new Map();
function minutesEast(zone, date) {
  const text = new Intl.DateTimeFormat('en-US', { timeZone: zone, timeZoneName: 'longOffset' })
    .formatToParts(date).find((p) => p.type === 'timeZoneName').value;
  if (text === 'GMT') return 0;
  const m = /^GMT([+-])(\d\d):(\d\d)$/.exec(text);
  if (!m) throw new Error(`${zone}: unexpected offset ${text}`);
  return (m[1] === '-' ? -1 : 1) * (Number(m[2]) * 60 + Number(m[3]));
}
function standardOffset(zone) {
  if (!offsets.has(zone)) {
    let minutes;
    try {
      minutes = Math.min(minutesEast(zone, kWinter), minutesEast(zone, kSummer));
    } catch (e) {
      throw new Error(`the zone ${zone} is unknown to Node's time-zone database ` +
                      `(tz ${process.versions.tz}): ${e.message}`);
    }
    const a = Math.abs(minutes);
    offsets.set(zone, `${minutes < 0 ? '-' : '+'}${String(Math.floor(a / 60)).padStart(2, '0')}:` +
                      String(a % 60).padStart(2, '0'));
  }
  return offsets.get(zone);
}

function main() {
  const tables = readZoneTables();
  const records = [];
  for (const row of readCsv('world-ports.csv')) {
    records.push({ index: row.index_no, name: row.name, code: row.country_code,
                   lat: Number(row.latitude), lon: Number(row.longitude) });
  }
  // Supplement rows with a position are records of their own, named by
  // their name; the others set the zone of an index record.
  const setBySupplement = new Set();
  for (const row of readCsv('ports-supplement.csv')) {
    if (row.latitude === '') {
      setBySupplement.add(row.index_no);
      continue;
    }
    records.push({ index: row.index_no, name: row.name, code: row.country_code,
                   lat: Number(row.latitude), lon: Number(row.longitude) });
  }
  const out = ['index_no,name,zone,standard_offset,search_km'];
  let searched = 0, missing = 0;
  for (const r of records) {
    const listed = tables.get(zoneCountry(r.code)) || new Set();
    const { zone, km } = portZone(r.lat, r.lon, listed);
    if (km > 0) ++searched;
    if (km < 0) {
      ++missing;
      if (!setBySupplement.has(r.index)) {
        console.error(`${r.name} (${r.code}): no zone of the country near ${r.lat},${r.lon} ` +
                      `(the position answers ${zone}); give it a zone row in ports-supplement.csv`);
      }
    }
    out.push([r.index, r.name, zone, standardOffset(zone), km > 0 ? String(km) : ''].join(','));
  }
  fs.writeFileSync(path.join(here, 'port-zones.csv'), out.join('\n') + '\n');
  console.log(`port-zones.csv: ${records.length} ports, ${searched} by the outward search, ` +
              `${missing} without a zone of their country; offsets from tz ${process.versions.tz}`);
}

main();
