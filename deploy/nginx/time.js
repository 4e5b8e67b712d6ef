// The game's time answer, {"hash":"<sha1 of time-salt>","time":<unix seconds>}, signed with the salt
// read from its own file on each request (outside the configuration, so `nginx -T` never shows it).
// The answer depends on the clock and the salt alone: any number of servers answer alike.
import crypto from 'crypto';
import fs from 'fs';

// A salt is letters and digits; a file written by an editor or `echo` may end in one line end.
const saltForm = /^[A-Za-z0-9]+$/;

// The salt, or null (logged without its content) when the file cannot be read or holds anything else.
function readSalt(r) {
    let text;
    try {
        text = fs.readFileSync(r.variables.kz_time_salt_file, 'utf8').replace(/\r?\n$/, '');
    } catch (e) {
        r.error('kenzuli time answer: the salt file cannot be read (' + e.code + ')');
        return null;
    }
    if (!saltForm.test(text)) {
        r.error('kenzuli time answer: the salt file holds other characters than letters and digits');
        return null;
    }
    return text;
}

// The page of another origin that may read the answer (the site's), as the settings name it.
function allowOrigin(r) {
    const origin = r.headersIn.Origin;
    const allowed = (r.variables.kz_site_origins || '').split(' ');
    if (!origin || allowed.indexOf(origin) < 0) return false;
    r.headersOut['Access-Control-Allow-Origin'] = origin;
    r.headersOut['Vary'] = 'Origin';
    return true;
}

function answer(r) {
    r.headersOut['Cache-Control'] = 'no-store';
    const allowed = allowOrigin(r);
    if (r.method === 'OPTIONS') {
        if (allowed) {
            r.headersOut['Access-Control-Allow-Methods'] = 'GET, OPTIONS';
            r.headersOut['Access-Control-Allow-Headers'] = 'Content-Type';
            r.headersOut['Access-Control-Max-Age'] = '600';
        }
        r.return(204);
        return;
    }
    if (r.method !== 'GET' && r.method !== 'HEAD') {
        r.headersOut['Allow'] = 'GET, HEAD, OPTIONS';
        r.return(405);
        return;
    }
    const salt = readSalt(r);
    if (salt === null) {
        r.return(500);
        return;
    }
    const time = Math.floor(Date.now() / 1000);
    const hash = crypto.createHash('sha1').update(time + '-' + salt).digest('hex');
    r.headersOut['Content-Type'] = 'application/json';
    // The members in the order the dev server writes them: the same bytes for the same second.
    r.return(200, '{"hash":"' + hash + '","time":' + time + '}');
}

export default {answer};
