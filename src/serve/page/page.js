// The line's page: its words come with it, its figures from the API, every
// few seconds, without reloading. Stored text is only ever set as text.
'use strict';

const dictionary = JSON.parse(document.getElementById('words').textContent);
const W = dictionary.words;
const kinds = dictionary.kinds;
const locale = dictionary.lang === 'en' ? 'en-US' : 'pt-BR';
let refreshMs = 10000;
let lastSummary = null;

function fill(pattern, ...values) {
  return pattern.replace(/%(\d)/g, (m, n) => (values[n - 1] === undefined ? m : String(values[n - 1])));
}
function text(id, value) { document.getElementById(id).textContent = value; }
function number(n) { return Number(n || 0).toLocaleString(locale); }
function clock(iso) {
  return iso ? new Date(iso).toLocaleTimeString(locale, { hour: '2-digit', minute: '2-digit' }) : '';
}
function el(tag, cls, content) {
  const e = document.createElement(tag);
  if (cls) e.className = cls;
  if (content !== undefined) e.textContent = content;
  return e;
}

function labels() {
  text('yield-label', W.yield);
  text('passed-label', W.passed);
  text('failed-label', W.failed);
  text('interrupted-label', W.interrupted);
  text('without-news-label', W.without_news);
  text('hours-label', W.hours);
  text('stations-label', W.stations);
  text('reasons-label', W.reasons);
  const legend = document.getElementById('legend');
  for (const [name, color] of [[W.first_pass, '--passed'], [W.after_rework, '--rework'], [W.failed, '--failed'],
                               [W.interrupted, '--interrupted'], [W.without_news, '--news']]) {
    const s = el('span');
    const i = el('i');
    i.style.background = `var(${color})`;
    s.append(i, document.createTextNode(name));
    legend.append(s);
  }
}

function status(data) {
  const s = document.getElementById('status');
  if (data.stale_since) {
    s.className = 'stale';
    s.textContent = data.taken_at ? fill(W.stale, clock(data.taken_at), clock(data.stale_since)) : W.no_data;
  } else {
    s.className = '';
    s.textContent = data.taken_at ? fill(W.updated, clock(data.taken_at)) : '';
  }
}

function showSummary(d) {
  lastSummary = d;
  status(d);
  if (d.from) text('period', fill(W.today, new Date(d.from).toLocaleDateString(locale, { dateStyle: 'long' })));
  const u = d.units || {};
  const ended = (u.passed || 0) + (u.failed || 0);
  text('yield', u.yield_percent == null ? '—' : `${u.yield_percent.toLocaleString(locale, { maximumFractionDigits: 1 })} %`);
  text('yield-of', ended ? fill(W.yield_of, number(u.passed), number(ended)) : W.no_yield);
  text('passed', number(u.passed));
  text('passed-split', `${number(u.first_pass)} ${W.first_pass} · ${number((u.passed || 0) - (u.first_pass || 0))} ${W.after_rework}`);
  text('failed', number(u.failed));
  text('interrupted', number(u.interrupted));
  text('without-news', number(u.without_news));
  const total = ['passed', 'failed', 'interrupted', 'running', 'without_news'].reduce((a, k) => a + (u[k] || 0), 0);
  text('runs', fill(W.runs, number(d.runs), number(total)));
  chart(d.hours || []);
  reasons(d.reasons || []);
}

function chart(hours) {
  const svg = document.getElementById('hours-chart');
  while (svg.firstChild) svg.removeChild(svg.firstChild);
  const ns = 'http://www.w3.org/2000/svg';
  const parts = [
    [h => h.first_pass || 0, '--passed'], [h => (h.passed || 0) - (h.first_pass || 0), '--rework'],
    [h => h.failed || 0, '--failed'], [h => h.interrupted || 0, '--interrupted'], [h => h.without_news || 0, '--news'],
  ];
  const byHour = new Map(hours.map(h => [h.hour, h]));
  const last = Math.max(new Date().getHours(), ...hours.map(h => h.hour));
  const first = Math.min(6, ...hours.map(h => h.hour));
  const count = last - first + 1;
  const highest = Math.max(1, ...hours.map(h => parts.reduce((a, [f]) => a + f(h), 0)));
  const tick = Math.ceil(highest / 4);
  const top = tick * 4;
  const left = 34, bottom = 200, height = 180, width = 720 - left - 6;
  const step = width / count;
  for (let k = 0; k <= 4; ++k) {
    const y = bottom - (height * k) / 4;
    const line = document.createElementNS(ns, 'line');
    line.setAttribute('x1', left); line.setAttribute('x2', 714); line.setAttribute('y1', y); line.setAttribute('y2', y);
    line.setAttribute('stroke', '#e0e0e0');
    svg.append(line);
    const t = document.createElementNS(ns, 'text');
    t.setAttribute('x', left - 4); t.setAttribute('y', y + 4); t.setAttribute('text-anchor', 'end');
    t.textContent = tick * k;
    svg.append(t);
  }
  for (let i = 0; i < count; ++i) {
    const hour = first + i;
    const h = byHour.get(hour) || {};
    let y = bottom;
    for (const [f, color] of parts) {
      const v = f(h);
      if (!v) continue;
      const r = document.createElementNS(ns, 'rect');
      const hgt = (height * v) / top;
      r.setAttribute('x', left + i * step + step * 0.15); r.setAttribute('width', step * 0.7);
      r.setAttribute('y', y - hgt); r.setAttribute('height', hgt);
      r.setAttribute('fill', getComputedStyle(document.documentElement).getPropertyValue(color).trim());
      const tip = document.createElementNS(ns, 'title');
      tip.textContent = `${hour}h: ${v}`;
      r.append(tip);
      svg.append(r);
      y -= hgt;
    }
    const t = document.createElementNS(ns, 'text');
    t.setAttribute('x', left + i * step + step / 2); t.setAttribute('y', 215); t.setAttribute('text-anchor', 'middle');
    t.textContent = `${hour}h`;
    svg.append(t);
  }
}

function reasons(list) {
  const ol = document.getElementById('reasons');
  ol.replaceChildren();
  if (!list.length) { ol.append(el('li', 'none', W.no_reasons)); return; }
  for (const r of list.slice(0, 8)) {
    const known = r.kind && kinds[r.kind];
    const li = el('li');
    li.append(el('span', 'units', fill(r.units === 1 ? W.units_1 : W.units_n, number(r.units))));
    li.append(document.createTextNode(known ? known.title : (r.reason || r.kind || '')));
    if (known && known.next) li.append(el('span', 'next', fill(W.next_step, known.next)));
    ol.append(li);
  }
}

function showStations(d) {
  const ul = document.getElementById('stations');
  ul.replaceChildren();
  const list = d.stations || [];
  if (!list.length) { ul.append(el('li', 'none', W.no_stations)); return; }
  for (const s of list) {
    const li = el('li');
    li.append(el('span', 'name', s.station));
    li.append(s.silent ? el('span', 'silent', fill(W.silent_since, clock(s.last_run_at)))
                       : el('span', 'last', fill(W.last_run, clock(s.last_run_at))));
    ul.append(li);
  }
}

async function load() {
  try {
    const [summary, stations] = await Promise.all(['/api/summary', '/api/stations'].map(
      url => fetch(url, { cache: 'no-store' }).then(r => r.json())));
    refreshMs = Math.max(1000, (summary.refresh_seconds || 10) * 1000);
    showSummary(summary);
    showStations(stations);
  } catch (e) {
    const s = document.getElementById('status');
    s.className = 'stale';
    s.textContent = W.unreachable;
  }
  setTimeout(load, refreshMs);
}

labels();
load();
