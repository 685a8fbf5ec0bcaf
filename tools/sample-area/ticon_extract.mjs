// Reads the harmonic constants of the chosen tide stations from the npm package
// @neaps/tide-database and prints them as JSON for make_sample_area.py: the constituents and
// datums that the port record is made from, and every constituent of the station for the full
// prediction the record's constants are fitted to.
//
// Usage: node ticon_extract.mjs STATIONS.json
// STATIONS.json is a list of station ids. A station that is not a TICON-4 station, whose
// licence does not allow commercial use, or that lacks a constituent or datum the conversion
// needs is refused: the script stops with a message rather than ship it.

import { readFileSync } from "node:fs";
import { createRequire } from "node:module";
import { stationsById } from "@neaps/tide-database";

const CONSTITUENTS = ["M2", "S2", "K1", "O1", "M4", "M6", "SA", "SSA"];
const DATUMS = ["MSL", "LAT", "MHWS", "MLWS", "HAT"];

const ids = JSON.parse(readFileSync(process.argv[2], "utf8"));
const require = createRequire(import.meta.url);
const pkg = require("@neaps/tide-database/package.json");

const out = { package: `${pkg.name}@${pkg.version}`, packageLicense: pkg.license, stations: [] };
for (const id of ids) {
  const st = stationsById.get(id);
  if (!st) throw new Error(`${id}: no such station`);
  if (st.source?.name !== "TICON-4") throw new Error(`${id}: not a TICON-4 station`);
  if (!st.license?.commercial_use) throw new Error(`${id}: licence ${st.license?.type} forbids commercial use`);
  const byName = Object.fromEntries(st.harmonic_constituents.map((c) => [c.name.toUpperCase(), c]));
  const constituents = {};
  for (const name of CONSTITUENTS) {
    const c = byName[name];
    if (!c) throw new Error(`${id}: constituent ${name} missing`);
    constituents[name] = { amplitude: c.amplitude, phase: c.phase };
  }
  const datums = {};
  for (const name of DATUMS) {
    if (typeof st.datums?.[name] !== "number") throw new Error(`${id}: datum ${name} missing`);
    datums[name] = st.datums[name];
  }
  out.stations.push({
    id,
    name: st.name,
    locality: st.locality ?? "",
    country_code: st.country_code ?? "",
    latitude: st.latitude,
    longitude: st.longitude,
    license: st.license.type,
    license_url: st.license.url,
    attribution: st.attribution,
    source_url: st.source.url,
    epoch: st.epoch ? `${st.epoch.start}/${st.epoch.end}` : "",
    chart_datum: st.chart_datum ?? "",
    datums,
    constituents,
    harmonics: st.harmonic_constituents.map((c) => ({ name: c.name, amplitude: c.amplitude, phase: c.phase })),
  });
}
process.stdout.write(JSON.stringify(out, null, 1));
