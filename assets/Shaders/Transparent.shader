// Like Unlit/Opaque, but blended and seen from both sides.
#pragma name Unlit/Transparent
#pragma blend alpha
#pragma depth test

uniform sampler2D _MainTex = white;
uniform vec4 _MainTex_ST;
uniform vec4 _Color = vec4(1.0);

#pragma fragment
void main() {
  outColor = texture(_MainTex, vUv * _MainTex_ST.xy + _MainTex_ST.zw) * vColor * _Color;
}
